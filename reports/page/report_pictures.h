#pragma once
// The pictures the report pages show: read from the program folder when the file is there,
// otherwise drawn by the program at the size the page shows them, in the geometry the reports'
// marks assume (see each drawing).
#include <QImage>
#include <QSize>
#include <QString>

namespace orva {

inline constexpr char kSquarePicture[] = "images/ReportImg/square.jpg";
inline constexpr char kInformationBoxPicture[] = "images/ReportImg/box_information.jpg";
inline constexpr char kBasicBoxPicture[] = "images/ReportImg/box_basic.jpg";
inline constexpr char kFeatureBoxPicture[] = "images/ReportImg/box_feature.jpg";
inline constexpr char kCie1931Picture[] = "images/ReportImg/chart_cie1931w.jpg";
inline constexpr char kCie1976Picture[] = "images/ReportImg/chart_cie1976w.jpg";
inline constexpr char kCriPicture[] = "images/ReportImg/chart_criw.jpg";
inline constexpr char kMakerLogoPicture[] = "images/ReportImg/quorvi.jpg";
inline constexpr char kTm30Picture[] = "images/tm30image.jpg";
inline constexpr char kFeaturePpfBoxPicture[] = "images/ReportImg/box_feature_ppf.jpg";
inline constexpr char kSecondMakerLogoPicture[] = "images/ReportImg/DRAVO-logo.jpg";
inline constexpr char kUnitCie1931Picture[] = "images/ReportImg/cie1931.jpg";
inline constexpr char kUnitCie1976Picture[] = "images/ReportImg/cie1976.jpg";

// The folder the pictures are looked for in: programFolder, or the executable's folder when it is
// empty.
QString ProgramFolderOrOwn(QString programFolder);

// The picture at programFolder/relativePath, or the drawn one of that name at `size` (pictures
// with a geometry of their own keep their own size).
QImage ReportPicture(const QString& programFolder, const char* relativePath, QSize size);

// Where the drawn chromaticity pictures put a chromaticity: CIE 1931 x = 0 at column 53 and
// y = 0.9 at row 20, 655.5555 pixels per unit across and 655.55 down; CIE 1976 u' = 0 at column 53
// and v' = 0.7 at row 20, 842.8571 pixels per unit both ways.
inline constexpr int kChromaticityPictureSide = 640;

// The drawn diagrams of the two-page report ("cie1931.jpg", "cie1976.jpg") are squares of this
// side in which a chromaticity (a, b) lies at column side/16 + a (side - side/16) and row
// side - (side 5/128 + b (side - side 5/128)).
inline constexpr int kUnitDiagramPictureSide = 1024;

}  // namespace orva
