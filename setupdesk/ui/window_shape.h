// clsTransForm: cuts a borderless form to the shape of its picture, from a
// RegionFile or by scanning the picture for a key colour. A region that cannot be
// had leaves the form unshaped (a plain rectangle), never half-shaped.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>
#include <vector>

#include "setupdesk/ui/region_data.h"

class QWidget;

namespace setupdesk::ui {

QRegion ToRegion(const std::vector<RegionRect>& rects);
std::vector<RegionRect> ToRects(const QRegion& region);

// The picture's area less its key-coloured pixels. Each row is scanned within the
// picture, and a key-coloured run ends with its row.
QRegion RegionFromKeyColour(const QImage& picture, QRgb keyColour);

class clsTransForm {
 public:
  // Remembers the form and its inner size in pixels; the form keeps its drawing.
  void PrepareForm(QWidget* form);
  // fromFile with a name reads the region file; otherwise the picture is scanned
  // (and the result saved when a name is given). The region then becomes the
  // form's mask. False, with the form left unshaped, when there is no region.
  bool ShapeMe(QWidget* form, QRgb keyColour, bool fromFile, const QString& fileName, const QImage& picture = {});
  // The region of a RegionFile checked against the form's size; false (and no
  // region) for a file that is missing, too large or malformed.
  bool LoadRegionDataFromFile(const QString& fileName);
  // Writes the region as a RegionFile, all or nothing; false on any failure.
  bool SaveRegionDataToFile(const QString& fileName) const;
  // Gives the form its full rectangle back and forgets the region.
  void Release();

  const QRegion& Region() const { return region_; }
  QSize FormSize() const { return size_; }

 private:
  QPointer<QWidget> form_;
  QSize size_;
  QRegion region_;
};

}  // namespace setupdesk::ui
