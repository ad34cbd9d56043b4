// A drawing surface that writes what is drawn as a readable listing, one line per
// primitive, with text sizes of a fixed-pitch font (by default 8 by 14 user units).
#pragma once

#include <cstdio>
#include <string>

#include "app/engine/plandrawing.h"

namespace kovra::test {

class PlanRecorder : public PlanSurface {
public:
  PlanRecorder() = default;
  PlanRecorder(float charWidth, float height) : charWidth_(charWidth), height_(height) {}

  void Line(PlanPoint from, PlanPoint to) override {
    listing += "line " + Point(from) + " " + Point(to) + "\n";
    ++nLines;
  }
  void Text(PlanPoint at, const std::string& text, int angleDegrees) override {
    listing += "text " + Point(at) + (angleDegrees == 0 ? " " : " up ") + "\"" + text + "\"\n";
    ++nTexts;
  }
  float TextWidth(const std::string& text, int) const override {
    return charWidth_ * static_cast<float>(text.size());
  }
  float TextHeight(const std::string&, int) const override { return height_; }

  std::string listing;
  int nLines = 0;
  int nTexts = 0;

private:
  float charWidth_ = 8.0f;
  float height_ = 14.0f;

  static std::string Point(PlanPoint p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
  }
};

}  // namespace kovra::test
