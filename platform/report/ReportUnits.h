#pragma once

// Conversions to the millimetres every report position and size is given in. Report pixels
// are screen pixels at 96 per inch, the unit pixel-based report designs use.
namespace ReportUnits {

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kReportPixelsPerInch = 96.0;
inline constexpr double kPointsPerInch = 72.0;

constexpr double PixelsToMm(double pixels) { return pixels * kMillimetresPerInch / kReportPixelsPerInch; }
constexpr double MmToPixels(double mm) { return mm * kReportPixelsPerInch / kMillimetresPerInch; }
constexpr double PointsToMm(double points) { return points * kMillimetresPerInch / kPointsPerInch; }
// The point size of a font whose characters are `pixels` report pixels high.
constexpr double PixelHeightToPoints(double pixels) { return pixels * kPointsPerInch / kReportPixelsPerInch; }

}  // namespace ReportUnits
