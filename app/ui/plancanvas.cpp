// The plan widget: geometry kept between redraws, drawing through the QPainter surface.
#include "app/ui/plancanvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <string>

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

namespace {

// How much the font must shrink for each sentence of the plan window's title to
// stand within the picture's width (the drawing puts its last sentence on a
// line of its own where the whole is too wide): 1 where it does already.
float TitleScale(const PlanSurface& measure, const PlanView& view, const PlanGeometry& geometry) {
  // The drawing's left margin of the title, kept on the right too.
  constexpr float kMargin = 10;
  // Text widths do not follow the font size exactly: a little room to spare.
  constexpr float kSpare = 0.97f;
  if (view.Target != PlanTarget::kWindow) return 1;
  const std::string title = PlanTitle(view);
  const std::size_t split = title.rfind(".  ");
  float widest = measure.TextWidth(title.substr(0, split == std::string::npos ? split : split + 1), 0);
  if (split != std::string::npos) widest = std::max(widest, measure.TextWidth(title.substr(split + 3), 0));
  const float room = geometry.PlanPanelWidth - 2 * kMargin;
  return widest > room && room > 0 ? room / widest * kSpare : 1;
}

}  // namespace

double PlanCanvas::DrawnFontSize(QPainter& painter, const QRectF& area, double points) const {
  // Past the size at which the labels fill their pillars' columns, a larger font
  // would only make texts run into each other or the drawing, and past the one
  // at which the title fills the picture's width it would run off the window:
  // the plan's texts stop growing there.
  QFont planFont = font();
  planFont.setPointSizeF(points);
  for (int pass = 0; pass < 3; ++pass) {
    painter.setFont(planFont);
    const QtPlanSurface measure(painter, SquareIn(area), geometry_.PlanPanelWidth, geometry_.PlanPanelLength);
    const float scale =
        std::min(PlanTextScale(measure, view_, geometry_), TitleScale(measure, view_, geometry_));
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

// Measured as this widget's paint event measures: at its resolution, in its area.
QImage PlanCanvas::Probe() const {
  constexpr double kMetresPerInch = 0.0254;
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(qRound(logicalDpiX() / kMetresPerInch));
  probe.setDotsPerMeterY(qRound(logicalDpiY() / kMetresPerInch));
  return probe;
}

bool PlanCanvas::TextCanGrow() const {
  if (!HasPlan()) return true;
  QImage probe = Probe();
  QPainter painter(&probe);
  const double points = font().pointSizeF();
  return DrawnFontSize(painter, QRectF(rect()), points + 1) > DrawnFontSize(painter, QRectF(rect()), points);
}

double PlanCanvas::DrawnTextSize() const {
  if (!HasPlan()) return font().pointSizeF();
  QImage probe = Probe();
  QPainter painter(&probe);
  return DrawnFontSize(painter, QRectF(rect()), font().pointSizeF());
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
