// A widget that draws the plan of a panel: the plan window's picture and the
// parameter form's small plan. It keeps the geometry it computed, so that a new
// kind of label redraws without recomputing it.
#pragma once

#include <QImage>
#include <QWidget>

#include "app/engine/plandrawing.h"

namespace kovra {

class PlanCanvas : public QWidget {
  Q_OBJECT
public:
  explicit PlanCanvas(QWidget* parent = nullptr);

  // Computes the geometry of `view` and redraws; false when its extents are 0.
  bool SetView(const PlanView& view);
  // The geometry again (after a font change), and a redraw.
  bool Recompute() { return SetView(view_); }
  // Another kind of label on the same geometry.
  void SetKind(PlanKind kind);
  void Clear();
  // A thin border round the picture (the parameter form's small plan).
  void SetFramed(bool framed) { framed_ = framed; }

  const PlanView& View() const { return view_; }
  const PlanGeometry& Geometry() const { return geometry_; }
  bool HasPlan() const { return shown_ && geometry_.Valid(); }
  int GeometryComputations() const { return nComputations_; }

  // Draws the plan into `area` of any painter (the window, a printer page), keeping its proportions.
  void Paint(QPainter& painter, const QRectF& area) const;
  // Whether the plan's texts, drawn in this widget, would grow with a font one
  // point larger: past the size at which they stand clear of each other and of
  // the drawing they grow no more. True without a plan.
  bool TextCanGrow() const;
  // The point size the plan's texts are drawn at in this widget.
  double DrawnTextSize() const;

signals:
  void pressed(Qt::MouseButton button);
  void resized();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The point size the plan's texts are drawn at in `area` for a font of `points`.
  double DrawnFontSize(QPainter& painter, const QRectF& area, double points) const;
  QImage Probe() const;

  PlanView view_;
  PlanGeometry geometry_;
  bool shown_ = false;
  bool framed_ = false;
  int nComputations_ = 0;
};

}  // namespace kovra
