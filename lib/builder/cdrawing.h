// The case's DXF drawing: line type, layers, text style and closed polylines, written with dxflib.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/builder/vertexlist.h"

namespace nemba {

// A drawing held in memory until it is saved. Coordinates are written as given
// (the caller converts to the case's units).
class CDrawing {
public:
  virtual ~CDrawing() = default;

  virtual void AddLineType(const std::string& name, const std::string& description);
  virtual void AddLayer(const std::string& name, int colour, const std::string& lineType);
  virtual void AddTextStyle(const std::string& name, const std::string& font, double widthFactor,
                            double height);
  // A closed polyline on a layer added before; false (nothing added) for an unknown layer.
  virtual bool AddPolyline(const std::string& layer, const std::vector<Point>& points);
  // Writes the drawing as a DXF file (AutoCAD 2000). `metric` marks the drawing
  // units as metres, else feet. false when the file could not be written.
  virtual bool Save(const std::filesystem::path& path, bool metric) const;

  struct LineType {
    std::string name, description;
  };
  struct Layer {
    std::string name;
    int colour = 7;
    std::string lineType;
  };
  struct TextStyle {
    std::string name, font;
    double widthFactor = 1.0, height = 0.0;
  };
  struct Polyline {
    std::string layer;
    std::vector<Point> points;
  };
  const std::vector<Layer>& Layers() const { return layers_; }
  const std::vector<Polyline>& Polylines() const { return polylines_; }

private:
  std::vector<LineType> lineTypes_;
  std::vector<Layer> layers_;
  std::vector<TextStyle> textStyles_;
  std::vector<Polyline> polylines_;
};

// Makes the drawing of a case; null when no drawing can be created.
using DrawingFactory = std::function<std::unique_ptr<CDrawing>()>;

// The factory the library uses: a CDrawing written with dxflib.
DrawingFactory DefaultDrawingFactory();

}  // namespace nemba
