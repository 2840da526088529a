#include "setupdesk/ui/window_shape.h"

#include <QFile>
#include <QSaveFile>
#include <QWidget>
#include <cstdio>

namespace setupdesk::ui {

QRegion ToRegion(const std::vector<RegionRect>& rects) {
  QList<QRect> list;
  list.reserve(static_cast<qsizetype>(rects.size()));
  for (const RegionRect& r : rects) list.append(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  QRegion region;
  region.setRects(list.constData(), static_cast<int>(list.size()));
  return region;
}

std::vector<RegionRect> ToRects(const QRegion& region) {
  std::vector<RegionRect> rects;
  for (const QRect& r : region) rects.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  return rects;
}

QRegion RegionFromKeyColour(const QImage& picture, QRgb keyColour) {
  if (picture.isNull()) return {};
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb key = keyColour & RGB_MASK;
  QList<QRect> kept;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
      const bool inside = x < image.width() && (row[x] & RGB_MASK) != key;
      if (inside && start < 0) start = x;
      if (!inside && start >= 0) {
        kept.append(QRect(start, y, x - start, 1));
        start = -1;
      }
    }
  }
  QRegion region;
  region.setRects(kept.constData(), static_cast<int>(kept.size()));
  return region;
}

void clsTransForm::PrepareForm(QWidget* form) {
  form_ = form;
  if (!form) return;
  form->setAttribute(Qt::WA_OpaquePaintEvent, false);
  size_ = form->size();
}

bool clsTransForm::ShapeMe(QWidget* form, QRgb keyColour, bool fromFile, const QString& fileName,
                           const QImage& picture) {
  PrepareForm(form);
  if (!form) return false;
  bool ok = false;
  if (fromFile && !fileName.isEmpty()) {
    ok = LoadRegionDataFromFile(fileName);
    if (!ok) std::fprintf(stderr, "setupdesk: no usable region in %s; the window stays unshaped\n", qPrintable(fileName));
  } else {
    region_ = RegionFromKeyColour(picture, keyColour);
    ok = !region_.isEmpty();
    if (ok && !fileName.isEmpty()) SaveRegionDataToFile(fileName);
  }
  if (ok) {
    form->setMask(region_);
  } else {
    region_ = QRegion();
    form->clearMask();
  }
  form->update();
  return ok;
}

bool clsTransForm::LoadRegionDataFromFile(const QString& fileName) {
  region_ = QRegion();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(kMaxRegionFileSize)) return false;
  const QByteArray bytes = file.readAll();
  file.close();
  const auto rects = ParseRegionData(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                     size_.width(), size_.height());
  if (!rects || rects->empty()) return false;
  region_ = ToRegion(*rects);
  return true;
}

bool clsTransForm::SaveRegionDataToFile(const QString& fileName) const {
  if (region_.isEmpty()) return false;
  const std::string bytes = EncodeRegionData(ToRects(region_));
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void clsTransForm::Release() {
  if (form_) form_->clearMask();
  region_ = QRegion();
  form_ = nullptr;
}

}  // namespace setupdesk::ui
