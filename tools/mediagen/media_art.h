// The loading program's pictures, drawn plainly: flat colours, no smoothing (so
// that each picture keeps to a small palette), Tahoma text. Pure black is the key
// colour: it marks what lies outside a window's shape and is used nowhere inside.
#pragma once

#include <QImage>
#include <QString>

namespace mediagen {

inline constexpr QRgb kKeyColour = 0xff000000;

QImage MainBackground();                       // 800 x 600, Background.bmp
QImage SeatMap();                              // 738 x 143, the seat map
QImage CargoLayout();                          // 738 x 143, CargoLayout.bmp
QImage SeatPicture(int seatType, bool occupied);  // 10 x 10

// A four-frame strip (enabled, down, highlight, disabled) of frameWidth x
// frameHeight frames; a caption of "+" or "-" is drawn as a sign.
QImage ButtonStrip(int frameWidth, int frameHeight, const QString& caption);

enum class DialogIcon { Info, Error, Progress };
QImage DialogPicture(DialogIcon icon);         // 440 x 190

QImage MoveCursorPicture();                    // 32 x 32 with transparency, hot spot at its centre

}  // namespace mediagen
