// Panels the program's tests share: the worked example (alone and between two side gobs), the
// panel of the project-file fixtures, the panels of two shipped example projects, and ten-entry
// panels whose crosscut spacings the laminated model refuses.
#pragma once

#include <cstdint>

#include "app/project/derivedvalues.h"
#include "app/project/projectparms.h"

namespace kovra::test {

// The worked-example panel: English, h 7 ft, H 500 ft, entries 20 ft wide,
// crosscuts 80 ft apart at 90 degrees, five entries 80 ft apart, 900 psi,
// 162 pcf, AMZ 112 ft, automatic arch factor, development load. Gob angles 21.
inline ProjectParms WorkedExamplePanel() {
  ProjectParms p;
  p.EntryHeight = 7;
  p.DepthCover = 500;
  p.EntryWidth = 20;
  p.XcutSpacing = 80;
  p.XcutAngle = 90;
  p.NumberEntries = 5;
  for (int i = 1; i <= 4; ++i) p.EntryCenters[i] = 80;
  p.CoalStrength = 900;
  p.UnitWeight = 162;
  p.BreadthAMZ = 112;
  p.LoadingCondition = 0;
  p.AutoAMZ = 1;
  p.AutoArch = 1;
  p.ArchFactor = 1.0f;
  p.AbutmentAngleActiveGob = 21;
  p.AbutmentAngleFirstGob = 21;
  p.AbutmentAngleSecondGob = 21;
  return p;
}

// The worked-example panel between two side gobs: loading condition 3, active,
// first and second gob 1000 ft, both barriers 100 ft.
inline ProjectParms WorkedExampleTwoSideGobs() {
  ProjectParms p = WorkedExamplePanel();
  p.LoadingCondition = 3;
  p.ExtentActiveGob = p.ExtentFirstGob = p.ExtentSecondGob = 1000;
  p.BarrierFirstGob = p.BarrierSecondGob = 100;
  return p;
}

// The panel of the project-file fixtures (sample_60x.KVN): English, h 7 ft,
// H 1000 ft, four entries 18 ft wide on 80 ft centres, crosscuts 80 ft apart at
// 90 degrees, AMZ 158 ft, arch factor 0.6; an active section beside one side gob
// (active gob 500 ft, first gob 1000 ft behind a 100 ft barrier); rows B and C
// left, row C 40.3 ft wide. Every other field keeps its new-project value.
inline ProjectParms SamplePanel() {
  ProjectParms p;
  p.EntryHeight = 7;
  p.DepthCover = 1000;
  p.EntryWidth = 18;
  p.XcutSpacing = 80;
  p.NumberEntries = 4;
  p.EntryCenters[1] = p.EntryCenters[2] = p.EntryCenters[3] = 80;
  p.BreadthAMZ = 158;
  p.ArchFactor = 0.6f;
  p.LoadingCondition = 2;
  p.ExtentActiveGob = 500;
  p.ExtentFirstGob = 1000;
  p.BarrierFirstGob = 100;
  p.LeaveRowB = 1;
  p.LeaveRowC = 1;
  p.WidthRowC = 40.3f;
  return p;
}

// The panel of the shipped example project Retreat_TwoSideGobs.KVN: English,
// h 6.5 ft, H 1000 ft, four entries 18 ft wide on 80 ft centres, crosscuts 80 ft
// apart at 90 degrees, 900 psi, 162 pcf, AMZ 158 ft, arch factor 0.6; an active
// section between two side gobs (active gob 500 ft, first and second gob 1000 ft
// behind 150 ft barriers), no slab cuts, no rows left. Gob angles 21.
inline ProjectParms RetreatTwoSideGobsExample() {
  ProjectParms p;
  p.EntryHeight = 6.5;
  p.DepthCover = 1000;
  p.XcutAngle = 90;
  p.EntryWidth = 18;
  p.XcutSpacing = 80;
  p.NumberEntries = 4;
  p.EntryCenters[1] = p.EntryCenters[2] = p.EntryCenters[3] = 80;
  p.CoalStrength = 900;
  p.UnitWeight = 162;
  p.BreadthAMZ = 158;
  p.AutoAMZ = p.AutoArch = 1;
  p.LoadingCondition = 3;
  p.ArchFactor = 0.6f;
  p.ExtentActiveGob = 500;
  p.ExtentFirstGob = p.ExtentSecondGob = 1000;
  p.AbutmentAngleActiveGob = p.AbutmentAngleFirstGob = p.AbutmentAngleSecondGob = 21;
  p.BarrierFirstGob = p.BarrierSecondGob = 150;
  return p;
}

// The panel of the shipped example project Metric_Retreat.KVN: Metric, h 2.1 m,
// H 300 m, four entries 6 m wide on 24 m centres, crosscuts 24 m apart at
// 90 degrees, 6.21 MPa, 25.45 kN/m3, AMZ 48 m, arch factor 0.6; one active
// retreat section (active gob 150 m). Gob angles 21.
inline ProjectParms MetricRetreatExample() {
  ProjectParms p;
  p.EntryHeight = 2.1;
  p.DepthCover = 300;
  p.XcutAngle = 90;
  p.EntryWidth = 6;
  p.XcutSpacing = 24;
  p.NumberEntries = 4;
  p.EntryCenters[1] = p.EntryCenters[2] = p.EntryCenters[3] = 24;
  p.CoalStrength = 6.21;
  p.UnitWeight = 25.45;
  p.BreadthAMZ = 48;
  p.AutoAMZ = p.AutoArch = 1;
  p.LoadingCondition = 1;
  p.ArchFactor = 0.6f;
  p.ExtentActiveGob = 150;
  p.AbutmentAngleActiveGob = p.AbutmentAngleFirstGob = p.AbutmentAngleSecondGob = 21;
  return p;
}

// A wide shallow panel under the laminated model: ten entries 21.5 ft wide on centres of 151.5 to
// 171.5 ft, crosscuts `spacing` ft apart at 78 degrees, 91 ft of cover (AMZ 48 ft), between two side
// gobs (loading condition 3). At 78 degrees the least crosscut spacing that computes is 48 ft, and
// spacings from 48 to 58.64 ft do.
inline ProjectParms WideTenEntryPanel(double spacing) {
  ProjectParms p;
  p.EntryHeight = 9.6;
  p.DepthCover = 91;
  p.XcutAngle = 78;
  p.EntryWidth = 21.5;
  p.XcutSpacing = spacing;
  p.NumberEntries = 10;
  p.EntryCenters = {0, 171.5, 151.5, 171.5, 171.5, 168.5, 156.5, 166.5, 171.5, 169.5};
  p.CoalStrength = 900;
  p.UnitWeight = 162;
  p.BreadthAMZ = 48;
  p.AutoAMZ = p.AutoArch = 1;
  p.LoadingCondition = 3;
  p.ArchFactor = 1.0f;
  p.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
  p.ExtentActiveGob = 792;
  p.AbutmentAngleActiveGob = 19.5;
  p.ExtentFirstGob = 1308;
  p.AbutmentAngleFirstGob = 11;
  p.BarrierFirstGob = 246;
  p.ExtentSecondGob = 783;
  p.AbutmentAngleSecondGob = 13.5;
  p.BarrierSecondGob = 289;
  return p;
}

// The wide panel with its fields at the far ends of the parameter form's limits: entries 0.5 ft wide
// and 5 ft high under 1,000 ft of cover, crosscuts and nine centre distances of 99,999 ft at 30 degrees,
// 1,000,000 psi and 1,000 pcf. Every calibration of its overburden runs the lamination steps to their
// limit (about 337,000 Newton steps), and no entry width its refusal can judge computes.
inline ProjectParms WideAtTheFormsFarLimits() {
  ProjectParms p = WideTenEntryPanel(99999);
  p.EntryHeight = 5;
  p.DepthCover = 1000;
  p.XcutAngle = 30;
  p.EntryWidth = 0.5;
  for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = 99999;
  p.CoalStrength = 1000000;
  p.UnitWeight = 1000;
  return p;
}

// The Metric example under the laminated model widened to ten entries on 24 m centres, crosscuts
// `spacing` m apart at 57 degrees: the least spacing that computes at this angle is 10.66 m.
inline ProjectParms MetricTenEntries(double spacing) {
  ProjectParms p = MetricRetreatExample();
  p.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
  p.NumberEntries = 10;
  for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = 24;
  p.XcutAngle = 57;
  p.XcutSpacing = spacing;
  return p;
}

// Ten entries 5 m wide on 30 m centres beside a first side gob of 300 m behind a 50 m barrier
// (loading condition 2) under 27.74 m of cover (the AMZ and arch factor following it), crosscuts `spacing` m
// apart at 57 degrees: no crosscut spacing computes at this angle, and at 7.39 m no crosscut angle does.
inline ProjectParms MetricTenEntriesBesideAGob(double spacing) {
  ProjectParms p = MetricTenEntries(spacing);
  p.LoadingCondition = 2;
  p.EntryWidth = 5;
  for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = 30;
  p.DepthCover = 27.74;
  DeriveFromDepthCover(p, 1);
  p.ExtentFirstGob = 300;
  p.BarrierFirstGob = 50;
  return p;
}

// Ten Metric entries 5.94 m wide on `centres` m centres between two side gobs (loading condition 3: the
// first of 300 m behind a 50 m barrier, as the second) under 13.72 m of cover, crosscuts `spacing` m apart
// at `angle` degrees. On 15 m centres at 76.72 degrees from 7.39 m, spacings of 7.95-8.33 m compute, and
// 9.78 m on; on 30 m centres none does at that angle.
inline ProjectParms MetricTenEntriesBetweenGobs(double centres, double angle, double spacing) {
  ProjectParms p = MetricTenEntriesBesideAGob(spacing);
  for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = centres;
  p.LoadingCondition = 3;
  p.DepthCover = 13.72;
  DeriveFromDepthCover(p, 1);
  p.EntryWidth = 5.94;
  p.ExtentSecondGob = 300;
  p.BarrierSecondGob = 50;
  p.XcutAngle = angle;
  return p;
}

// `p` under the laminated model; at `loadingCondition` where one is given.
inline ProjectParms Laminated(ProjectParms p, int loadingCondition = -1) {
  p.OverburdenModel = static_cast<std::int16_t>(OverburdenModelCode::kLaminated);
  if (loadingCondition >= 0) p.LoadingCondition = static_cast<std::int16_t>(loadingCondition);
  return p;
}

// Ten entries of the worked example on 80 ft centres in development under 40 ft of cover, crosscuts
// 25 ft apart at 45 degrees: no crosscut spacing computes at this angle, and square crosscuts alone
// compute at 25 ft.
inline ProjectParms TenDevelopmentEntriesUnder40Ft() {
  ProjectParms p = Laminated(WorkedExamplePanel(), 0);
  p.NumberEntries = 10;
  for (int i = 1; i < kMaxNumberEntries; ++i) p.EntryCenters[i] = 80;
  p.DepthCover = 40;
  DeriveFromDepthCover(p, 0);
  p.XcutAngle = 45;
  p.XcutSpacing = 25;
  return p;
}

}  // namespace kovra::test
