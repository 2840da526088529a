// A canvas that paints real pixels: an antialiased cairo ARGB32 image surface,
// written out as PNG for people to look at and probed pixel by pixel in tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/gfx/canvas.h"
#include "host/gfx/figure_stamps.h"
#include "host/gfx/glyph_cache.h"
#include "host/gfx/image.h"
#include "host/gfx/text_layout.h"
#include "host/gfx/text_stamps.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

struct FontFace;

class CairoCanvas : public Canvas {
 public:
  CairoCanvas(int width, int height);  // starts transparent black
  ~CairoCanvas() override;

  // Writes beside the target and renames, so a failed write leaves no partial file.
  bool WritePng(const std::string& path);
  // Unpremultiplied colour of one pixel; 0 outside the surface.
  Argb Pixel(int x, int y);
  // A copy of the surface as it is now.
  Image ToImage(std::string name);

 protected:
  void DoResetState() override;
  void DoClear(Argb argb) override;
  void DoFillRect(const Rect& r, const Brush& brush) override;
  void DoPolyline(const Pen& pen, std::span<const Point> pts) override;
  void DoPolygon(std::span<const Point> pts, const Pen* pen, const Brush* brush) override;
  void DoRectangle(const Rect& r, const Pen* pen, const Brush* brush) override;
  void DoEllipse(const Rect& box, const Pen* pen, const Brush* brush) override;
  void DoArc(const Pen& pen, const Rect& box, double startDeg, double sweepDeg) override;
  void DoPath(const Path& path, const Pen* pen, const Brush* brush) override;
  void DoTranslate(double dx, double dy) override;
  void DoRotate(double degrees) override;
  void DoResetTransform() override;
  void DoSave() override;
  void DoRestore() override;
  void DoClipRect(const Rect& r) override;
  void DoClipEllipse(const Rect& box, bool exclude) override;
  void DoClipPolygon(std::span<const Point> pts, bool exclude) override;
  void DoResetClip() override;
  void DoText(std::string_view text, Point at, const Rect* rect, const Font& font, Argb colour,
              const TextOptions& opts) override;
  TextSize DoMeasure(std::string_view text, const Font& font) override;
  void DoImage(const Image& image, const Rect& into) override;
  // Small figures are then copied from stamps kept between frames (figure_stamps.h).
  void DoAllowStamps() override;
  // Outside as a figure or text is left out when painted (OutsideClip).
  bool DoMayShow(const Rect& box, const Pen* pen) override;
  bool DoMayShowText(Point at, const Font& font, const TextOptions& opts, int lines, int chars) override;

 private:
  void NewContext();
  void Check();  // a context in an error state is replaced, the call counted as dropped
  bool PixelAligned() const;
  void Paint(const Pen* pen, const Brush* brush);
  // A rectangle's or ellipse's corner and size, as stamps take them.
  std::span<const Point> BoxCorners(const Rect& r);
  bool PaintStamp(FigureShape shape, std::span<const Point> outline, const Pen* pen, const Brush* brush);
  uint32_t StampPixel(Argb colour);  // the colour's premultiplied pixel
  // Device-space clip shapes (intersected), kept while every clip is an
  // upright rectangle or ellipse; unknown after any other.
  struct DeviceClip {
    bool ellipse;
    Rect box;
  };
  struct ClipBounds {
    bool known = true;
    std::vector<DeviceClip> shapes;  // none: no clip
  };
  void ClipTo(const Rect& r, bool ellipse);
  // The user-space box lies inside the clip, clear of its edge; or wholly
  // outside it or the surface.
  bool InsideClip(double x1, double y1, double x2, double y2) const;
  bool OutsideClip(double x1, double y1, double x2, double y2) const;
  Rect DeviceBounds(double x1, double y1, double x2, double y2) const;  // of a user-space box
  bool PieceOutside(const Path::Op& op, double room) const;  // a line or arc of a path
  void ClipCurrentPath(bool exclude);
  bool SelectFont(const Font& font);
  double LineAdvance(std::string_view line);
  template <typename InPlace>
  void ShowLine(std::string_view line, double x, double y, const Argb* stampColour, const InPlace& inPlace);

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int saveDepth_ = 0;
  ClipBounds clip_;
  std::vector<ClipBounds> clipStack_;  // one per Save
  const FontFace* lastFace_ = nullptr;
  std::string lastFamily_;
  bool lastBold_ = false;
  double em_ = 0;  // the selected font's em size
  // The face and size the context holds, while known (a Restore may change them).
  const FontFace* selectedFace_ = nullptr;
  double selectedEm_ = 0;
  GlyphCache glyphs_;
  std::vector<PlacedGlyph> placed_;  // reused for every line
  TextBlock block_;                  // reused for every text
  bool stamped_ = false;  // this frame asked for stamps
  FigureStamps figures_;
  TextStamps texts_;
  std::vector<PlacedGlyph> devicePlaced_;  // reused for every stamped line
  // The last few colours' pixels: a map alternates a handful (symbols, labels, targets).
  struct StampColour {
    Argb colour = 0;  // transparent black paints nothing: its pixel is 0
    uint32_t pixel = 0;
  };
  std::array<StampColour, 8> stampColours_{};
  size_t nextStampColour_ = 0;
  Point corners_[2];
  std::vector<Point> centred_, device_;  // reused for every figure
  std::vector<bool> closedFigure_;       // of each piece of a path, reused for every path
};

}  // namespace gfx
