#include "host/win/ini.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace host {
namespace {

using Line = IniFile::Line;

enum class Kind { kOther, kSection, kKey };

struct Parsed {
  Kind kind = Kind::kOther;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // raw value, trimmed (quotes not yet stripped)
  size_t valueBegin = 0;   // offset in the document where the value bytes start
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) {
      lines.push_back({pos, text.size(), text.size()});
      break;
    }
    size_t end = (nl > pos && text[nl - 1] == '\r') ? nl - 1 : nl;
    lines.push_back({pos, end, nl + 1});
    pos = nl + 1;
  }
  return lines;
}

Parsed ParseLine(const std::string& text, const Line& line) {
  Parsed p;
  std::string_view content(text.data() + line.begin, line.end - line.begin);
  std::string_view t = Trim(content);
  if (t.empty() || t.front() == ';') return p;
  if (t.front() == '[') {
    size_t close = t.rfind(']');
    if (close == std::string_view::npos) return p;
    p.kind = Kind::kSection;
    p.name = Trim(t.substr(1, close - 1));
    return p;
  }
  size_t eq = content.find('=');
  if (eq == std::string_view::npos) return p;
  std::string_view key = Trim(content.substr(0, eq));
  if (key.empty()) return p;
  p.kind = Kind::kKey;
  p.name = key;
  std::string_view rest = content.substr(eq + 1);
  size_t lead = 0;
  while (lead < rest.size() && IsBlank(rest[lead])) ++lead;
  p.valueBegin = line.begin + eq + 1 + lead;
  p.value = Trim(rest);
  return p;
}

std::string_view StripQuotes(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::string LowerName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Lower(c);
  return out;
}

bool HasLineBreak(std::string_view s) {
  return s.find('\r') != std::string_view::npos || s.find('\n') != std::string_view::npos;
}

// A value must stay on its own line, so line breaks inside it become spaces.
std::string OneLine(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // Straight into the string, sized from the file; a file that grows meanwhile is
  // read on to its end.
  struct stat st {};
  size_t size = (::fstat(fileno(f), &st) == 0 && st.st_size > 0) ? static_cast<size_t>(st.st_size) : 0;
  size_t used = 0;
  for (;;) {
    out.resize(std::max<size_t>(size + 1, used + 4096));
    const size_t n = std::fread(out.data() + used, 1, out.size() - used, f);
    used += n;
    if (n == 0 || used < out.size()) break;
    size = used * 2;
  }
  out.resize(used);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

int LeadingInt(std::string_view s) {
  s = Trim(s);
  bool negative = false;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return static_cast<int>(v);
}

bool IniFile::Load(const std::filesystem::path& path) {
  text_.clear();
  Reindex();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  if (!ReadWholeFile(path, text_)) return false;
  Reindex();
  return true;
}

void IniFile::LoadText(std::string text) {
  text_ = std::move(text);
  Reindex();
}

void IniFile::Reindex() {
  lines_ = SplitLines(text_);
  sections_.clear();
  sectionByName_.clear();
  crlfBreaks_ = lfBreaks_ = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    CountBreak(lines_[i], +1);
    Parsed p = ParseLine(text_, lines_[i]);
    if (p.kind == Kind::kSection) {
      if (!sections_.empty()) sections_.back().endLine = i;
      sectionByName_.try_emplace(LowerName(p.name), sections_.size());
      sections_.push_back(Section{std::string(p.name), i, lines_.size(), i, {}});
    } else if (!sections_.empty()) {
      if (p.kind == Kind::kKey) sections_.back().keys.try_emplace(LowerName(p.name), i);  // the first one wins
      if (!Trim(std::string_view(text_.data() + lines_[i].begin, lines_[i].end - lines_[i].begin)).empty())
        sections_.back().lastFilled = i;
    }
  }
}

void IniFile::CountBreak(const Line& line, int sign) {
  // SplitLines ends a line at "\n" or "\r\n": next lies one or two bytes past its content.
  if (line.next == line.end + 2) crlfBreaks_ += static_cast<size_t>(sign);
  if (line.next == line.end + 1) lfBreaks_ += static_cast<size_t>(sign);
}

std::string_view IniFile::NewLineBreak() const {
  // The line break most lines already use; CRLF for a document without any.
  return lfBreaks_ > crlfBreaks_ ? std::string_view("\n") : std::string_view("\r\n");
}

// Every line from `first` on moved by `delta` bytes: an edit in place changes
// no line number, section or key, only where the later lines start.
void IniFile::ShiftLines(size_t first, ptrdiff_t delta) {
  if (delta == 0) return;
  const auto d = static_cast<size_t>(delta);  // wraps as the offsets do
  for (size_t i = first; i < lines_.size(); ++i) {
    lines_[i].begin += d;
    lines_[i].end += d;
    lines_[i].next += d;
  }
}

// A key line inserted as line `at` of section `owner` (its last filled line
// then): the lines, sections and keys after it move down one line.
void IniFile::InsertKeyLine(size_t owner, size_t at, const Line& line, std::string_view lowerKey) {
  ShiftLines(at, static_cast<ptrdiff_t>(line.next - line.begin));
  lines_.insert(lines_.begin() + static_cast<ptrdiff_t>(at), line);
  CountBreak(line, +1);
  for (size_t s = owner + 1; s < sections_.size(); ++s) {
    Section& later = sections_[s];
    ++later.header;
    ++later.lastFilled;
    for (auto& [name, index] : later.keys) ++index;
  }
  for (size_t s = owner; s < sections_.size(); ++s) ++sections_[s].endLine;
  sections_[owner].lastFilled = at;
  sections_[owner].keys.try_emplace(std::string(lowerKey), at);
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const {
  auto it = sectionByName_.find(LowerName(section));
  return it == sectionByName_.end() ? nullptr : &sections_[it->second];
}

size_t IniFile::FindKey(const Section& section, std::string_view key) const {
  auto it = section.keys.find(LowerName(key));
  return it == section.keys.end() ? std::string::npos : it->second;
}

std::optional<std::string_view> IniFile::GetView(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return std::nullopt;
  const size_t line = FindKey(*s, key);
  if (line == std::string::npos) return std::nullopt;
  return StripQuotes(ParseLine(text_, lines_[line]).value);
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const auto v = GetView(section, key);
  if (!v) return std::nullopt;
  return std::string(*v);
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view def) const {
  auto v = Get(section, key);
  return v ? *v : std::string(def);
}

int IniFile::GetInt(std::string_view section, std::string_view key, int def) const {
  auto v = Get(section, key);
  // An empty value counts as missing, as the profile functions treat it.
  if (!v || v->empty()) return def;
  return LeadingInt(*v);
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < sections_.size(); ++i)
    if (sectionByName_.at(LowerName(sections_[i].name)) == i) out.push_back(sections_[i].name);
  return out;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> out;
  const Section* s = FindSection(section);
  if (!s) return out;
  for (size_t i = s->header + 1; i < s->endLine; ++i) {
    Parsed p = ParseLine(text_, lines_[i]);
    if (p.kind == Kind::kKey && FindKey(*s, p.name) == i) out.emplace_back(p.name);
  }
  return out;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  // Names that could not be read back as the same section or key are refused.
  if (key.empty() || key.front() == ';' || key.front() == '[' ||
      key.find('=') != std::string_view::npos || HasLineBreak(key) ||
      section.find(']') != std::string_view::npos || HasLineBreak(section))
    return false;
  const std::string v = OneLine(value);
  const std::string eol(NewLineBreak());
  const Section* span = FindSection(section);

  if (span) {
    if (size_t hit = FindKey(*span, key); hit != std::string::npos) {
      Line& line = lines_[hit];
      const size_t valueBegin = ParseLine(text_, line).valueBegin;
      const ptrdiff_t delta = static_cast<ptrdiff_t>(v.size()) - static_cast<ptrdiff_t>(line.end - valueBegin);
      text_.replace(valueBegin, line.end - valueBegin, v);
      line.end = valueBegin + v.size();
      line.next = static_cast<size_t>(static_cast<ptrdiff_t>(line.next) + delta);
      ShiftLines(hit + 1, delta);
      return true;
    }
    // Append after the section's last non-blank line, ahead of any blank separator.
    const size_t owner = static_cast<size_t>(span - sections_.data());
    const size_t last = span->lastFilled;
    Line& after = lines_[last];
    const std::string entry = std::string(key) + "=" + v;
    if (after.next == after.end) {  // last line of a file without a final line break
      CountBreak(after, -1);
      text_.append(eol + entry);
      after.next = after.end + eol.size();
      CountBreak(after, +1);
      InsertKeyLine(owner, last + 1, {after.next, text_.size(), text_.size()}, LowerName(key));
    } else {
      const size_t begin = after.next;
      text_.insert(begin, entry + eol);
      InsertKeyLine(owner, last + 1, {begin, begin + entry.size(), begin + entry.size() + eol.size()},
                    LowerName(key));
    }
    return true;
  }

  if (!text_.empty() && text_.back() != '\n') text_ += eol;
  if (!text_.empty() && !lines_.empty()) {
    const Line& lastLine = lines_.back();
    std::string_view c(text_.data() + lastLine.begin, lastLine.end - lastLine.begin);
    if (!Trim(c).empty()) text_ += eol;
  }
  text_ += "[" + std::string(section) + "]" + eol + std::string(key) + "=" + v + eol;
  Reindex();
  return true;
}

bool IniFile::Remove(std::string_view section, std::string_view key) {
  const Section* span = FindSection(section);
  if (!span) return false;
  const size_t hit = FindKey(*span, key);
  if (hit == std::string::npos) return false;
  const Line& line = lines_[hit];
  text_.erase(line.begin, line.next - line.begin);
  Reindex();
  return true;
}

bool IniFile::RemoveSection(std::string_view section) {
  const Section* span = FindSection(section);
  if (!span) return false;
  const size_t begin = lines_[span->header].begin;
  const size_t end = span->endLine < lines_.size() ? lines_[span->endLine].begin : text_.size();
  text_.erase(begin, end - begin);
  Reindex();
  return true;
}

bool IniFile::Save(const std::filesystem::path& path) const {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < text_.size()) {
    ssize_t n = ::write(fd, text_.data() + done, text_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Keep the mode of the file being replaced; mkstemp made the temporary 0600.
  struct stat old {};
  mode_t mode = (::stat(path.c_str(), &old) == 0) ? (old.st_mode & 07777) : 0644;
  if (ok && ::fchmod(fd, mode) != 0) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmpl.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) std::remove(tmpl.c_str());
  return ok;
}

}  // namespace host
