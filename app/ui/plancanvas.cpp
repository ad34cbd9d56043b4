// The plan widget: geometry kept between redraws, drawing through the QPainter surface.
#include "app/ui/plancanvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/platform/qtplansurface.h"

namespace kovra {

PlanCanvas::PlanCanvas(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool PlanCanvas::SetView(const PlanView& view) {
  view_ = view;
  geometry_ = ComputePlanGeometry(view_);
  ++nComputations_;
  shown_ = true;
  update();
  return geometry_.Valid();
}

void PlanCanvas::SetKind(PlanKind kind) {
  view_.Kind = kind;
  update();
}

void PlanCanvas::Clear() {
  shown_ = false;
  update();
}

double PlanCanvas::DrawnFontSize(QPainter& painter, const QRectF& area, double points) const {
  // Past the size at which the labels fill their pillars' columns, a larger font
  // would only make texts run into each other or the drawing: the plan's texts
  // stop growing there.
  QFont planFont = font();
  planFont.setPointSizeF(points);
  for (int pass = 0; pass < 3; ++pass) {
    painter.setFont(planFont);
    const QtPlanSurface measure(painter, SquareIn(area), geometry_.PlanPanelWidth, geometry_.PlanPanelLength);
    const float scale = PlanTextScale(measure, view_, geometry_);
    if (scale >= 1 || planFont.pointSizeF() <= 1) break;
    planFont.setPointSizeF(std::max(1.0, planFont.pointSizeF() * scale));
  }
  return planFont.pointSizeF();
}

void PlanCanvas::Paint(QPainter& painter, const QRectF& area) const {
  if (!HasPlan()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::black, 0));
  QFont planFont = font();
  planFont.setPointSizeF(DrawnFontSize(painter, area, font().pointSizeF()));
  painter.setFont(planFont);
  QtPlanSurface surface(painter, SquareIn(area), geometry_.PlanPanelWidth, geometry_.PlanPanelLength);
  DrawPlan(surface, view_, geometry_);
  painter.restore();
}

bool PlanCanvas::TextCanGrow() const {
  if (!HasPlan()) return true;
  // Measured as this widget's paint event measures: at its resolution, in its area.
  constexpr double kMetresPerInch = 0.0254;
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(qRound(logicalDpiX() / kMetresPerInch));
  probe.setDotsPerMeterY(qRound(logicalDpiY() / kMetresPerInch));
  QPainter painter(&probe);
  const double points = font().pointSizeF();
  return DrawnFontSize(painter, QRectF(rect()), points + 1) > DrawnFontSize(painter, QRectF(rect()), points);
}

void PlanCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (framed_) {
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  Paint(painter, QRectF(rect()));
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->button());
  QWidget::mousePressEvent(event);
}

}  // namespace kovra
