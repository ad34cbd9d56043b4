# Prints what a DXF file holds, one item a line, for the builder's drawing tests:
#   audit <errors>
#   linetype <name> <description>
#   layer <name> <colour> <linetype>
#   style <name>
#   poly <layer> <closed 0|1> <n> x y x y ...
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors))
for lt in doc.linetypes:
    print("linetype", lt.dxf.name, lt.dxf.get("description", "").replace(" ", "_") or "-")
for layer in doc.layers:
    print("layer", layer.dxf.name, layer.dxf.color, layer.dxf.linetype)
for style in doc.styles:
    print("style", style.dxf.name)
for e in doc.modelspace():
    if e.dxftype() == "LWPOLYLINE":
        pts = [(p[0], p[1]) for p in e.get_points()]
        closed = e.closed
    elif e.dxftype() == "POLYLINE":
        pts = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        closed = e.is_closed
    else:
        continue
    print("poly", e.dxf.layer, int(closed), len(pts), " ".join("%.9f %.9f" % p for p in pts))
