// The case's DXF drawing, written with dxflib.
#include "lib/builder/cdrawing.h"

#include <dl_dxf.h>

#include <memory>

namespace nemba {
namespace {

// 256 is the DXF colour BYLAYER. The unit constants are the $INSUNITS codes for feet and metres.
constexpr int kColourByLayer = 256;
constexpr int kUnitsFeet = 2;
constexpr int kUnitsMetres = 6;

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<CDrawing::LineType>& lineTypes,
                 const std::vector<CDrawing::Layer>& layers, const std::vector<CDrawing::TextStyle>& styles) {
  dw.sectionTables();
  dxf.writeVPort(dw);
  // The count covers the user line types plus BYBLOCK and BYLAYER, which are written before them.
  dw.tableLinetypes(static_cast<int>(lineTypes.size()) + 2);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  for (const auto& lt : lineTypes) dxf.writeLinetype(dw, DL_LinetypeData(lt.name, lt.description, 0, 0, 0.0));
  dw.tableEnd();
  // The extra one is layer "0", written first in colour 7 with CONTINUOUS.
  dw.tableLayers(static_cast<int>(layers.size()) + 1);
  dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
  for (const auto& layer : layers) {
    dxf.writeLayer(dw, DL_LayerData(layer.name, 0), DL_Attributes("", layer.colour, -1, layer.lineType, 1.0));
  }
  dw.tableEnd();
  // No style is added here, so an empty style list writes an empty style table.
  dw.tableStyle(static_cast<int>(styles.size()));
  for (const auto& st : styles) {
    dxf.writeStyle(dw, DL_StyleData(st.name, 0, 0.0, st.widthFactor, 0.0, 0, st.height, st.font, ""));
  }
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  // The application table holds a single entry, ACAD.
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, DL_WriterA& dw) {
  dw.sectionBlocks();
  // Each of the three standard blocks is written empty.
  for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(name, 0, 0, 0, 0));
    dxf.writeEndBlock(dw, name);
  }
  dw.sectionEnd();
}

}  // namespace

void CDrawing::AddLineType(const std::string& name, const std::string& description) {
  lineTypes_.push_back(LineType{name, description});
}

void CDrawing::AddLayer(const std::string& name, int colour, const std::string& lineType) {
  layers_.push_back(Layer{name, colour, lineType});
}

void CDrawing::AddTextStyle(const std::string& name, const std::string& font, double widthFactor,
                            double height) {
  textStyles_.push_back(TextStyle{name, font, widthFactor, height});
}

bool CDrawing::AddPolyline(const std::string& layer, const std::vector<Point>& points) {
  // The layer name is matched exactly against the layers added so far, and the polyline keeps the
  // name. A polyline added before its layer is refused.
  for (const Layer& l : layers_) {
    if (l.name == layer) {
      polylines_.push_back(Polyline{layer, points});
      return true;
    }
  }
  return false;
}

bool CDrawing::Save(const std::filesystem::path& path, bool metric) const {
  DL_Dxf dxf;
  // out returns null when the file cannot be opened. The unique_ptr owns the writer.
  std::unique_ptr<DL_WriterA> dw(dxf.out(path.string().c_str(), DL_Codes::AC1015));
  if (!dw) return false;
  dxf.writeHeader(*dw);
  // writeHeader leaves the header section open, so $INSUNITS is appended before it is closed.
  dw->dxfString(9, "$INSUNITS");
  dw->dxfInt(70, metric ? kUnitsMetres : kUnitsFeet);
  dw->sectionEnd();
  WriteTables(dxf, *dw, lineTypes_, layers_, textStyles_);
  WriteBlocks(dxf, *dw);
  dw->sectionEntities();
  for (const Polyline& pl : polylines_) {
    // Colour BYLAYER, so that each outline shows its layer's colour.
    const DL_Attributes attributes(pl.layer, kColourByLayer, -1, "BYLAYER", 1.0);
    // The last flag (1) marks the polyline closed, and the vertex count is given before the
    // vertices.
    dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(pl.points.size()), 0, 0, 1), attributes);
    for (const Point& p : pl.points) dxf.writeVertex(*dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
    dxf.writePolylineEnd(*dw);
  }
  dw->sectionEnd();
  dxf.writeObjects(*dw);
  dxf.writeObjectsEnd(*dw);
  dw->dxfEOF();
  dw->close();
  // The result is the writer's open state read after close.
  return !dw->openFailed();
}

DrawingFactory DefaultDrawingFactory() {
  // Each call makes a new, empty drawing that the caller owns.
  return [] { return std::make_unique<CDrawing>(); };
}

}  // namespace nemba
