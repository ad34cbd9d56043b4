// The plan drawn with a QPainter: user coordinates (x 0 to the plan's width from
// the left, y 0 to its length upwards from the bottom) mapped onto a rectangle of
// the painter's device. Upright texts are in the painter's font; texts at an
// angle go through DrawRotatedText in "Arial" (or its stand-in) at the
// painter's font size.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

#include "app/engine/plandrawing.h"

namespace kovra {

class QtPlanSurface : public PlanSurface {
public:
  // `target` receives the user box of `width` by `length`.
  QtPlanSurface(QPainter& painter, const QRectF& target, float width, float length);

  void Line(PlanPoint from, PlanPoint to) override;
  void Text(PlanPoint at, const std::string& text, int angleDegrees) override;
  float TextWidth(const std::string& text, int angleDegrees) const override;
  float TextHeight(const std::string& text, int angleDegrees) const override;

  QPointF Map(PlanPoint p) const;

private:
  const QFontMetricsF& Metrics(int angleDegrees) const { return angleDegrees == 0 ? metrics_ : rotated_; }

  QPainter& painter_;
  QRectF target_;
  double scaleX_;
  double scaleY_;
  double fontSize_;  // points
  QFontMetricsF metrics_;
  QFontMetricsF rotated_;
};

// The largest square of `area`, centred in it: the plan keeps its proportions in
// any window.
QRectF SquareIn(const QRectF& area);

}  // namespace kovra
