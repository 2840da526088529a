/*
 * Turns a flight-model file into PerformanceModel fields and back. DecodeAirFile walks the records
 * in file order, and each record number picks a decoder that reads its data through a
 * RecordReader. Whatever a decoder did, the walk then seeks to the end given by the record's
 * length, so a short or unknown record cannot shift the next one. EncodeAirFile builds each
 * record's data in its own buffer to learn its length. The decoders and the encoder's lambdas hold
 * the same byte offsets separately, so a layout change must be made in both.
 */
#include "common/aircraft/air_file_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/acsys/performance_model.h"
#include "common/geo/angle_units.h"

namespace acsys {
namespace {

// ---- little-endian fields ----------------------------------------------------------
uint32_t LoadU32(const uint8_t* p) {
  // Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or more
  // shifted by 24 would run into the sign bit.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }
uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int16_t LoadI16(const uint8_t* p) { return static_cast<int16_t>(LoadU16(p)); }
double LoadF64(const uint8_t* p) {
  uint64_t bits = 0;
  // Starts at the highest byte so that p[0] ends up lowest, whatever the host's byte order. The
  // bits are then copied, not cast, which needs no alignment of p.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// ---- one record's bytes --------------------------------------------------------------
// Reads inside one record: nothing outside [0, length) is ever returned.
class RecordReader {
 public:
  RecordReader(AirByteSource& source, uint64_t begin, uint64_t length)
      : source_(source), begin_(begin), length_(length) {}

  uint64_t length() const { return length_; }
  // Set only when the file itself ran out during a read; a request outside the record is refused
  // without setting it.
  bool shortRead() const { return shortRead_; }

  // n bytes at offset, when they lie inside the record and the file has them.
  bool ReadAt(uint64_t offset, void* dst, size_t n) {
    // Compares by subtraction so that offset + n cannot overflow. With length 10 and offset 8, n =
    // 4 is refused because only 2 bytes are left.
    if (offset > length_ || n > length_ - offset) return false;
    // Consecutive reads, such as a count and then its pairs, need no seek.
    if (source_.Position() != begin_ + offset) source_.SeekTo(begin_ + offset);
    if (source_.Read(dst, n) != n) {
      shortRead_ = true;
      return false;
    }
    return true;
  }

 private:
  AirByteSource& source_;
  uint64_t begin_;
  uint64_t length_;
  bool shortRead_ = false;
};

// A fixed-layout record read once into a buffer; fields outside it are not taken.
class FixedRecord {
 public:
  // Takes the smallest of the layout, the record and the buffer, so a record shorter than its
  // layout still gives its leading fields. A failed read leaves size 0, and then no field is
  // taken.
  FixedRecord(RecordReader& reader, size_t layoutSize) {
    size_ = static_cast<size_t>(std::min<uint64_t>(layoutSize, reader.length()));
    if (size_ > sizeof bytes_) size_ = sizeof bytes_;
    if (!reader.ReadAt(0, bytes_, size_)) size_ = 0;
  }
  // A field counts only when all its bytes were read. Callers pass small offsets, so the sum
  // cannot wrap.
  bool Has(size_t offset, size_t n) const { return offset + n <= size_; }
  void Double(size_t offset, double& out) const {
    if (Has(offset, 8)) out = LoadF64(bytes_ + offset);
  }
  bool Int32(size_t offset, int32_t& out) const {
    if (!Has(offset, 4)) return false;
    out = LoadI32(bytes_ + offset);
    return true;
  }
  bool Int16(size_t offset, int16_t& out) const {
    if (!Has(offset, 2)) return false;
    out = LoadI16(bytes_ + offset);
    return true;
  }
  // The division is in double: a stored 1024 with scale 2048 gives 0.5.
  void Scaled16(size_t offset, double scale, double& out) const {
    int16_t v;
    if (Int16(offset, v)) out = v / scale;
  }

 private:
  // Not initialised; the getters check Has first and so read only the first size_ bytes.
  uint8_t bytes_[256];
  size_t size_ = 0;
};

// Gives 0 for a zero, infinite or NaN divisor, and also when the quotient itself is not finite.
double SafeRatio(double num, double den) {
  if (den == 0.0 || !std::isfinite(den)) return 0.0;
  const double r = num / den;
  return std::isfinite(r) ? r : 0.0;
}

// ---- record decoders ----------------------------------------------------------------
void DecodeEngineCount(RecordReader& r, PerformanceModel& m) {
  FixedRecord rec(r, 2);
  int16_t v;
  if (rec.Int16(0, v)) m.engineCount = v;
}

// Bytes 8 to 23 and 56 to 123 are not taken. A 130-byte record sets the elevator and aileron
// fields but not the flap limit, which would end at byte 132.
void DecodeControlSurfaces(RecordReader& r, PerformanceModel& m) {
  FixedRecord rec(r, 140);
  rec.Double(0, m.elevatorArea);
  rec.Double(24, m.elevatorUpLimit);
  rec.Double(32, m.elevatorDownLimit);
  rec.Double(40, m.aileronUpLimit);
  rec.Double(48, m.aileronDownLimit);
  rec.Double(124, m.flapLimit);
  rec.Double(132, m.spoilerLimit);
}

// The data is an int32 count followed by 16-byte x, y pairs. A record too short for the count
// leaves the list as it was; once the count is read, the old list is replaced.
void DecodePointList(RecordReader& r, PerformancePointList& list) {
  uint8_t head[4];
  if (!r.ReadAt(0, head, sizeof head)) return;
  const int32_t count = LoadI32(head);
  // Cannot wrap below zero, since reading the head proved a length of at least 4. A record of 36
  // bytes that claims 5 points has (36 - 4) / 16 = 2 pairs, so 2 are kept.
  const uint64_t fits = (r.length() - 4) / 16;
  int kept = count < 0 ? 0 : std::min<int64_t>(count, PerformancePointList::kMaxPoints);
  kept = static_cast<int>(std::min<uint64_t>(kept, fits));

  uint8_t pairs[PerformancePointList::kMaxPoints * 16];
  // The pairs are read in one go: if the file ends among them the list becomes empty, not partly
  // filled.
  if (kept > 0 && !r.ReadAt(4, pairs, static_cast<size_t>(kept) * 16)) kept = 0;
  std::memset(&list, 0, sizeof list);
  list.count = kept;
  for (int i = 0; i < kept; ++i) {
    list.points[i].x = LoadF64(pairs + i * 16);
    list.points[i].y = LoadF64(pairs + i * 16 + 8);
  }
}

void DecodeMachTable(RecordReader& r, uint16_t* table) {
  FixedRecord rec(r, 2 * kMachTableEntries);
  for (int i = 0; i < kMachTableEntries; ++i) {
    int16_t v;
    // The cast back to unsigned restores the stored bits, so 0xFFFF becomes 65535. Entries past
    // the record's end keep their former values.
    if (rec.Int16(2 * i, v)) table[i] = static_cast<uint16_t>(v);
  }
}

void DecodeCoefficients(RecordReader& r, PerformanceModel& m) {
  FixedRecord rec(r, 202);
  int32_t emptyWeight;
  if (rec.Int32(28, emptyWeight)) m.emptyWeight = emptyWeight;
  rec.Scaled16(48, 2048.0, m.cdZeroLift);
  rec.Scaled16(50, 2048.0, m.cdFlaps);
  rec.Scaled16(52, 2048.0, m.cdGear);
  rec.Scaled16(54, 2048.0, m.cdSpoilers);
  rec.Scaled16(90, 1.0, m.record1101ValueA);
  rec.Scaled16(92, 1.0, m.record1101ValueB);
  rec.Double(94, m.clFlaps);
  rec.Double(102, m.clSpoilers);
  rec.Double(170, m.cmElevator);
  rec.Double(178, m.cmFlaps);
  rec.Double(186, m.cmGear);
  rec.Double(194, m.cmSpoilers);
}

// The span is stored in twelfths of the model's unit: 1872 gives 156. The aspect ratio is worked
// out even when fields are missing, from what the model already holds, and must come before the
// efficiency, which divides by it.
void DecodeWing(RecordReader& r, PerformanceModel& m) {
  FixedRecord rec(r, 22);
  int32_t area, span, chord, k;
  if (rec.Int32(0, area)) m.wingArea = area;
  if (rec.Int32(4, span)) m.wingSpan = span / 12.0;
  if (rec.Int32(8, chord)) m.wingRootChord = chord;
  // A zero wing area or efficiency term would divide by zero: 0 instead.
  m.aspectRatio = SafeRatio(m.wingSpan * m.wingSpan, m.wingArea);
  // With an aspect ratio of 8, a stored 3259 gives 65536 / (8 x 3259 x pi), about 0.80.
  // EncodeAirFile inverts this.
  if (rec.Int32(18, k)) m.oswaldEfficiency = SafeRatio(65536.0, m.aspectRatio * k * geo::kPiTo9Places);
}

void DecodeTail(RecordReader& r, PerformanceModel& m) {
  FixedRecord rec(r, 18);
  int32_t area, span, position;
  int16_t incidence;
  if (rec.Int32(0, area)) m.htailArea = area;
  if (rec.Int32(4, span)) m.htailSpan = span / 12.0;
  if (rec.Int32(8, position)) m.htailPosLon = position;
  // The incidence is stored as degrees x 182.5, so 365 is 2 degrees, held in the model as radians.
  if (rec.Int16(16, incidence)) m.htailIncidence = geo::kAircraftAngles.ToRadians(incidence / 182.5);
}

void DecodeEngine(RecordReader& r, PerformanceModel& m) {
  FixedRecord rec(r, 16);
  rec.Double(0, m.staticThrust);
  rec.Double(8, m.inletArea);
}

// The data is a row count, a column count and then the rows of doubles. A record without room for
// both counts leaves the table unchanged; otherwise the old grid is cleared first.
void DecodeTable(RecordReader& r, PerformanceTable& table) {
  uint8_t head[8];
  if (!r.ReadAt(0, head, sizeof head)) return;
  const int32_t rows = LoadI32(head);
  const int32_t cols = LoadI32(head + 4);
  const int keptCols = cols <= 0 ? 0 : std::min(cols, PerformanceTable::kMaxColumns);
  // Without usable columns no row is wanted, so the loop is skipped and both sizes end as 0.
  const int wantRows = rows <= 0 || keptCols == 0 ? 0 : std::min(rows, PerformanceTable::kMaxRows);

  std::memset(&table, 0, sizeof table);
  int keptRows = 0;
  uint8_t row[PerformanceTable::kMaxColumns * 8];
  // Steps by the stored column count, not the kept one: with 5 stored columns, row 2 starts at 8 +
  // 2 x 5 x 8 = 88. The product is 64-bit because the stored count can be close to the int32
  // limit.
  for (int i = 0; i < wantRows; ++i) {
    // Rows are stored whole; the columns beyond the grid are passed over.
    const uint64_t offset = 8 + static_cast<uint64_t>(i) * static_cast<uint64_t>(cols) * 8;
    // The first row that cannot be read ends the table, and the rows before it stay.
    if (!r.ReadAt(offset, row, static_cast<size_t>(keptCols) * 8)) break;
    for (int c = 0; c < keptCols; ++c) table.grid[i][c] = LoadF64(row + c * 8);
    keptRows = i + 1;
  }
  table.rows = keptRows;
  table.columns = keptRows > 0 ? keptCols : 0;
}

// ---- encoding -------------------------------------------------------------------------
class Writer {
 public:
  // Keeps a reference, so the vector must outlive the Writer.
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  // Zeros stand in for bytes the decoders do not take, keeping the fields after them at their
  // offsets.
  void Skip(size_t n) { out_.insert(out_.end(), n, 0); }

 private:
  std::vector<uint8_t>& out_;
};

// NaN becomes 0. Clamping comes before rounding so that the cast stays in range: 16.0 x 2048 =
// 32768 is written as 32767.
int16_t RoundI16(double v) {
  if (!(v == v)) return 0;
  return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}
int32_t RoundI32(double v) {
  if (!(v == v)) return 0;
  // llround returns at least 64 bits, while long has only 32 on Windows; both limits are exact as
  // doubles.
  return static_cast<int32_t>(std::llround(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// The length stands before the data in the file, so fill writes into a separate buffer and the
// header follows from its size.
template <typename Fill>
void AppendRecord(std::vector<uint8_t>& out, int number, Fill fill) {
  std::vector<uint8_t> data;
  Writer w(data);
  fill(w);
  Writer head(out);
  head.U32(AirRecordId(number));
  head.U32(static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

void WritePointList(Writer& w, const PerformancePointList& list) {
  // The same clipped number is written as the count and used for the loop, so the count always
  // matches the pairs that follow.
  const int n = std::clamp(list.count, 0, PerformancePointList::kMaxPoints);
  w.I32(n);
  for (int i = 0; i < n; ++i) {
    w.F64(list.points[i].x);
    w.F64(list.points[i].y);
  }
}

// Writes only the columns in use, and gives that number as the column count, which DecodeTable
// uses as its row stride.
void WriteTable(Writer& w, const PerformanceTable& t) {
  const int rows = std::clamp(t.rows, 0, PerformanceTable::kMaxRows);
  const int cols = std::clamp(t.columns, 0, PerformanceTable::kMaxColumns);
  w.I32(rows);
  w.I32(cols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) w.F64(t.grid[r][c]);
  }
}

void WriteMachTable(Writer& w, const uint16_t* table) {
  for (int i = 0; i < kMachTableEntries; ++i) w.U16(table[i]);
}

}  // namespace

// The id 0x1506 gives 6 + 0 + 500 + 1000 = 1506. Bits above the fourth digit are not masked off:
// 0x11506 gives 17506 and so is not mistaken for record 1506.
int AirRecordNumber(uint32_t id) {
  return static_cast<int>((id & 0xF) + 10 * ((id >> 4) & 0xF) + 100 * ((id >> 8) & 0xF) +
                          1000 * (id >> 12));
}

uint32_t AirRecordId(int number) {
  // Numbers outside four digits are clamped, so 12000 gets the id of 9999. In range, 1525 becomes
  // 0x1525.
  const uint32_t n = static_cast<uint32_t>(std::clamp(number, 0, 9999));
  return (n % 10) | (n / 10 % 10) << 4 | (n / 100 % 10) << 8 | (n / 1000) << 12;
}

// With a null model the records are only counted and passed over.
AirFileReadResult DecodeAirFile(AirByteSource& source, PerformanceModel* model) {
  AirFileReadResult result;
  bool thrustTableTaken = false;
  for (;;) {
    uint8_t header[8];
    // The id is read apart from the length so that no bytes at all, the normal end between two
    // records, differs from a header cut short.
    const size_t idBytes = source.Read(header, 4);
    if (idBytes == 0) break;
    if (idBytes < 4 || source.Read(header + 4, 4) < 4) {
      result.truncated = true;
      break;
    }
    ++result.records;
    const int number = AirRecordNumber(LoadU32(header));
    const uint64_t length = LoadU32(header + 4);
    // Taken after the header, so it marks the first data byte; the record's reads and the final
    // seek count from it.
    const uint64_t begin = source.Position();

    RecordReader reader(source, begin, length);
    bool taken = model != nullptr;
    if (model != nullptr) {
      PerformanceModel& m = *model;
      // When a number occurs again the later record overwrites the fields it carries, except for
      // 1506.
      switch (number) {
        case 311: DecodeEngineCount(reader, m); break;
        case 320: DecodeControlSurfaces(reader, m); break;
        case 401: DecodePointList(reader, m.liftMachTable); break;
        case 404: DecodePointList(reader, m.liftCurveTable); break;
        case 473: DecodePointList(reader, m.momentAlphaTable); break;
        case 1525: DecodePointList(reader, m.pressureTable); break;
        case 413: DecodeMachTable(reader, m.machTable413); break;
        case 430: DecodeMachTable(reader, m.machDragTable); break;
        case 433: DecodeMachTable(reader, m.machMomentTable); break;
        case 1101: DecodeCoefficients(reader, m); break;
        case 1204: DecodeWing(reader, m); break;
        case 1205: DecodeTail(reader, m); break;
        case 1501: DecodeEngine(reader, m); break;
        case 1502: DecodeTable(reader, m.thrustToN1Table); break;
        case 1504: DecodeTable(reader, m.leverToThrustTable); break;
        case 1506:
          // Only the first thrust table of the file counts.
          if (thrustTableTaken) {
            taken = false;
          } else {
            // Set before decoding, so a first 1506 that yields nothing still keeps later ones out.
            thrustTableTaken = true;
            DecodeTable(reader, m.thrustTable);
          }
          break;
        case 1507: DecodeTable(reader, m.fuelFlowTable); break;
        default: taken = false; break;
      }
    }
    if (taken) ++result.recordsTaken;
    if (reader.shortRead()) result.truncated = true;
    // The rest of every record, taken or not, is passed over.
    source.SeekTo(begin + length);
  }
  return result;
}

// Writes one record of each number, in ascending order, empty lists and tables included.
std::vector<uint8_t> EncodeAirFile(const PerformanceModel& m) {
  std::vector<uint8_t> out;
  AppendRecord(out, 311, [&](Writer& w) { w.I16(m.engineCount); });
  AppendRecord(out, 320, [&](Writer& w) {
    w.F64(m.elevatorArea);
    w.Skip(16);
    w.F64(m.elevatorUpLimit);
    w.F64(m.elevatorDownLimit);
    w.F64(m.aileronUpLimit);
    w.F64(m.aileronDownLimit);
    // The aileron limits end at byte 56, and 56 + 68 = 124 is where the decoder looks for the flap
    // limit.
    w.Skip(68);
    w.F64(m.flapLimit);
    w.F64(m.spoilerLimit);
  });
  AppendRecord(out, 401, [&](Writer& w) { WritePointList(w, m.liftMachTable); });
  AppendRecord(out, 404, [&](Writer& w) { WritePointList(w, m.liftCurveTable); });
  AppendRecord(out, 413, [&](Writer& w) { WriteMachTable(w, m.machTable413); });
  AppendRecord(out, 430, [&](Writer& w) { WriteMachTable(w, m.machDragTable); });
  AppendRecord(out, 433, [&](Writer& w) { WriteMachTable(w, m.machMomentTable); });
  AppendRecord(out, 473, [&](Writer& w) { WritePointList(w, m.momentAlphaTable); });
  // The skips place the fields where DecodeCoefficients expects them: 28 + 4 + 16 = 48 for the
  // drag terms, 56 + 34 = 90 for the two values and 110 + 60 = 170 for the moment terms.
  AppendRecord(out, 1101, [&](Writer& w) {
    w.Skip(28);
    w.I32(RoundI32(m.emptyWeight));
    w.Skip(16);
    w.I16(RoundI16(m.cdZeroLift * 2048.0));
    w.I16(RoundI16(m.cdFlaps * 2048.0));
    w.I16(RoundI16(m.cdGear * 2048.0));
    w.I16(RoundI16(m.cdSpoilers * 2048.0));
    w.Skip(34);
    w.I16(RoundI16(m.record1101ValueA));
    w.I16(RoundI16(m.record1101ValueB));
    w.F64(m.clFlaps);
    w.F64(m.clSpoilers);
    w.Skip(60);
    w.F64(m.cmElevator);
    w.F64(m.cmFlaps);
    w.F64(m.cmGear);
    w.F64(m.cmSpoilers);
  });
  AppendRecord(out, 1204, [&](Writer& w) {
    w.I32(RoundI32(m.wingArea));
    w.I32(RoundI32(m.wingSpan * 12.0));
    w.I32(RoundI32(m.wingRootChord));
    w.Skip(6);
    // The decoder's formula with the stored term and the efficiency changing places: ratio 8 and
    // efficiency 0.8 give about 3259. A zero factor writes 0, which decodes to 0 again.
    w.I32(RoundI32(SafeRatio(65536.0, m.aspectRatio * geo::kPiTo9Places * m.oswaldEfficiency)));
  });
  AppendRecord(out, 1205, [&](Writer& w) {
    w.I32(RoundI32(m.htailArea));
    w.I32(RoundI32(m.htailSpan * 12.0));
    w.I32(RoundI32(m.htailPosLon));
    w.Skip(4);
    // Undoes the decoder's scaling: 2 degrees is written as 365.
    w.I16(RoundI16(geo::kAircraftAngles.ToDegrees(m.htailIncidence) * 182.5));
  });
  AppendRecord(out, 1501, [&](Writer& w) {
    w.F64(m.staticThrust);
    w.F64(m.inletArea);
  });
  AppendRecord(out, 1502, [&](Writer& w) { WriteTable(w, m.thrustToN1Table); });
  AppendRecord(out, 1504, [&](Writer& w) { WriteTable(w, m.leverToThrustTable); });
  AppendRecord(out, 1506, [&](Writer& w) { WriteTable(w, m.thrustTable); });
  AppendRecord(out, 1507, [&](Writer& w) { WriteTable(w, m.fuelFlowTable); });
  AppendRecord(out, 1525, [&](Writer& w) { WritePointList(w, m.pressureTable); });
  return out;
}

}  // namespace acsys
