// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_style.h"

namespace zarnix::report {

// On paper each section.child starts a page and stays on it; the content
// is laid out in 180 mm, which fits A4 and Letter inside their margins.
const std::string_view reportStyle = R"css(
@page { margin: 12mm 13mm 14mm; }
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 0; color: #1d2430; background: #e9ecf1;
  font: 9.5pt/1.35 "DejaVu Sans", "Liberation Sans", "Helvetica Neue", Arial, sans-serif; }
section { width: 190mm; margin: 8mm auto; padding: 10mm 5mm; background: #fff;
  box-shadow: 0 1px 4px rgba(0,0,0,.18); }
@media print {
  body { background: #fff; }
  section { width: auto; margin: 0; padding: 0; box-shadow: none; }
  section.child { break-before: page; break-inside: avoid; }
}
header.report { border-bottom: 2.5pt solid #1f5fa8; padding-bottom: 2.5mm; margin-bottom: 2mm; }
h1 { font-size: 20pt; margin: 0; color: #1f5fa8; letter-spacing: .01em; }
h2 { font-size: 15pt; margin: 0; color: #1d2430; }
h3 { break-after: avoid; font-size: 10.5pt; margin: 2.4mm 0 1mm; color: #1f5fa8;
  border-bottom: .6pt solid #c9d3e0; padding-bottom: .8mm; }
h3 small { font-size: 7.5pt; font-weight: normal; color: #55606e; margin-left: 2mm; }
h4 { font-size: 9pt; margin: 0 0 .8mm; }
p { margin: 1.5mm 0; }
.sub { color: #55606e; margin-top: 1mm; }
.notice { border-left: 3pt solid #e0a100; background: #fff8e1; padding: 2mm 3mm;
  margin: 2mm 0; }
table { border-collapse: collapse; width: 100%; }
th, td { padding: 1.3mm 2mm; text-align: left; vertical-align: baseline; }
thead th { font-size: 8pt; color: #3b4656; border-bottom: 1pt solid #1d2430;
  vertical-align: bottom; }
thead th.num { white-space: normal; }
tbody td { border-bottom: .5pt solid #d7dde6; }
table.class td { padding-top: .8mm; padding-bottom: .8mm; }
tbody tr:nth-child(even) td { background: #f5f7fa; }
.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
.none { color: #9aa3ae; }
.tiles { display: flex; gap: 1.6mm; margin-top: 2.5mm; }
.tile { flex: 1; border: .6pt solid #c9d3e0; border-radius: 1.5mm; padding: 1.2mm 1.8mm; }
.tile b { display: block; font-size: 12pt; font-variant-numeric: tabular-nums; }
.tile span { display: block; font-size: 7pt; line-height: 1.15; color: #55606e; }
.charts { display: flex; gap: 4mm; }
.grids { display: flex; gap: 2.5mm; }
figure { margin: 0; }
.grids figure { width: 43mm; }
figure figcaption { font-size: 7pt; color: #55606e; }
.pair { display: flex; gap: 6mm; }
.pair > div { flex: 1; }
.lists td, .lists th { padding: .45mm 1.5mm; }
ol.skipped { columns: 2; column-gap: 8mm; font-size: 8pt; margin: 1mm 0; padding-left: 6mm; }
ol.skipped li { break-inside: avoid; }
ol.skipped code, .sub code, .notice code { overflow-wrap: anywhere; }
td.name { white-space: nowrap; font-weight: bold; }
code { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 8pt; }
footer { margin-top: 4mm; font-size: 7.5pt; color: #7a8592; }
svg { display: block; }
svg .tick { font-size: 9px; fill: #55606e; }
svg .head { font-size: 8px; fill: #55606e; }
svg .legend { font-size: 9px; fill: #1d2430; }
svg .tries { font-size: 7.5px; font-weight: bold; }
svg .grid { stroke: #e1e6ed; stroke-width: .7; }
svg .axis { stroke: #7a8592; stroke-width: .8; }
svg .score-line { stroke: #1f5fa8; stroke-width: 1.6; }
svg .score-dot { fill: #1f5fa8; stroke: #fff; stroke-width: .8; }
svg .untried { fill: #ffffff; stroke: #9aa3ae; stroke-width: .6; }
svg .tried { stroke: #ffffff; stroke-width: .8; }
svg .none { fill: #ffffff; stroke: none; }
svg .cross { stroke: #c9d0d9; stroke-width: .6; }
)css";

} // namespace zarnix::report
