/*
 * Cuts a route's linked leg list into the VIA/TO rows of the RTE pages, to fetch one row or to
 * count them. Both entry points start at the first leg and call CutRow repeatedly, each time going
 * on from the leg after the row's last one. The SID, STAR and approach cutters note what they have
 * met in a Walk that lives for one pass. How a leg is shown thus depends on the legs before it, so
 * a walk cannot begin in mid-list. No leg is changed here.
 */
#include "fmcore/route/rte_via_to/route_segments.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fixed_text.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/route_key_actions.h"

namespace {

// What one walk has seen of the procedures so far.
struct Walk {
  // The flags only go from false to true during a walk, so a second stretch of the same procedure,
  // say behind a discontinuity, can be cut differently from the first.
  bool sidStarted = false, sidTransSeen = false;
  char sidTransVia[16] = {};
  bool starStarted = false, starTransSeen = false, starBodySeen = false, starExtraDirect = false;
  char starTransVia[16] = {};
  bool apprTransDone = false, apprBodyStarted = false, runwayReached = false, missedDone = false;
};

// A row as the walk cuts it: its legs, its VIA text (when it has one) and its
// last leg, after which the next row starts.
struct Row {
  RouteLeg* via = nullptr;
  RouteLeg* to = nullptr;
  char text[32] = {};
  bool hasText = false;
  // Every cutter must set this, to the starting leg or a later one: both walks follow last->next,
  // so null would crash them and an earlier leg would loop.
  RouteLeg* last = nullptr;
};

bool IsDisco(const RouteLeg* leg) { return leg != nullptr && leg->discontinuity != 0; }
bool Tagged(const RouteLeg* leg, const char* tag) { return std::strncmp(leg->via, tag, 3) == 0; }
bool IsSid(const RouteLeg* leg) { return leg->legKind == LEG_SID || leg->legKind == LEG_SID_RUNWAY; }
bool IsStar(const RouteLeg* leg) { return leg->legKind == LEG_STAR || leg->legKind == LEG_STAR_RUNWAY; }

// The transition's name: the procedure tag's via from its fifth character on.
std::string_view TransitionName(const char (&via)[16]) {
  const std::string_view v = fixedtext::View(via);
  return v.size() > 4 ? v.substr(4) : std::string_view{};
}

template <size_t N>
std::string_view Field(const char (&text)[N]) {
  return fixedtext::View(text);
}

Row Direct(RouteLeg* p) {
  Row r;
  r.to = p;
  r.last = p;
  return r;
}

// A run ends on its last leg, which is both VIA and TO leg.
Row Run(RouteLeg* end, std::string_view text) {
  Row r;
  r.via = r.to = r.last = end;
  std::snprintf(r.text, sizeof r.text, "%.*s", static_cast<int>(text.size()), text.data());
  r.hasText = true;
  return r;
}

Row RunTrans(RouteLeg* end, std::string_view name) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*s TRANS", static_cast<int>(name.size()), name.data());
  return Run(end, text);
}

Row RunDotted(RouteLeg* end, std::string_view a, std::string_view b) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*s.%.*s", static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()),
                b.data());
  return Run(end, text);
}

void Record(char (&into)[16], const RouteLeg* leg) { std::memcpy(into, leg->via, sizeof into); }

// Name and load stamp must both match, so one airway read twice gives two rows. A leg right behind
// a discontinuity is a direct row and the run starts after it: discontinuity, A, B, C gives the
// discontinuity, A, and a run ending on C.
Row AirwayRow(RouteLeg* p) {
  if (IsDisco(p->prev)) return Direct(p);
  RouteLeg* end = p;
  while (end->next != nullptr && !IsDisco(end->next) && end->next->legKind == LEG_AIRWAY &&
         std::strncmp(end->next->via, p->via, sizeof p->via) == 0 && end->next->procLat == p->procLat)
    end = end->next;
  return Run(end, Field(p->via));
}

// The first matching test wins. Untagged legs A, B followed by tagged C, D make one row ending on
// D, titled SID name, dot, transition name. With a single untagged leg before the tagged ones,
// that leg is a direct row and the tagged legs become the TRANS row.
Row SidRow(RouteLeg* p, Walk& w, const RouteRecord& route) {
  const bool tagged = Tagged(p, "@Sd");
  const RouteLeg* next = p->next;
  const bool last = next == nullptr || IsDisco(next) || !IsSid(next);
  if (last) {
    if (tagged && w.sidStarted && !w.sidTransSeen) return RunTrans(p, TransitionName(p->via));
    return Direct(p);
  }
  if (!tagged && Tagged(next, "@Sd")) {
    w.sidStarted = true;
    return Direct(p);
  }
  if (w.sidStarted && !tagged) return Direct(p);
  if (w.sidTransSeen && tagged) return Direct(p);
  if (!w.sidStarted && tagged) {
    w.sidStarted = true;
    return Direct(p);
  }
  if (w.sidStarted && tagged) {
    w.sidTransSeen = true;
    Record(w.sidTransVia, p);
    RouteLeg* end = p;
    while (end->next != nullptr && IsSid(end->next) && !IsDisco(end->next) &&
           std::strncmp(end->next->via, p->via, sizeof p->via) == 0)
      end = end->next;
    return RunTrans(end, TransitionName(p->via));
  }
  w.sidStarted = true;
  RouteLeg* end = p;
  while (end->next != nullptr && IsSid(end->next) && !IsDisco(end->next)) {
    end = end->next;
    if (Tagged(end, "@Sd")) {
      w.sidTransSeen = true;
      Record(w.sidTransVia, end);
    }
  }
  if (!w.sidTransSeen) return Run(end, Field(route.sidName));
  return RunDotted(end, Field(route.sidName), TransitionName(w.sidTransVia));
}

// The first STAR leg of a walk is a direct row. With tagged A, B and untagged C, D unbroken, B to
// D make one row titled transition name, dot, STAR name. If a discontinuity parts B from C, B is
// the TRANS row, C stands direct and D carries the STAR name.
Row StarRow(RouteLeg* p, Walk& w, const RouteRecord& route) {
  const bool tagged = Tagged(p, "@St");
  const RouteLeg* next = p->next;
  const bool last = next == nullptr || IsDisco(next) || !IsStar(next);
  if (last) {
    if (tagged && w.starStarted && !w.starTransSeen) {
      w.starTransSeen = true;
      return RunTrans(p, TransitionName(p->via));
    }
    if (!tagged && !w.starBodySeen &&
        ((w.starStarted && !w.starTransSeen) || (w.starExtraDirect && w.starTransSeen))) {
      w.starBodySeen = true;
      return Run(p, Field(route.starName));
    }
    return Direct(p);
  }
  if (!w.starStarted) {
    w.starStarted = true;
    return Direct(p);
  }
  if (w.starBodySeen && !tagged) return Direct(p);
  if (w.starTransSeen && tagged) return Direct(p);
  if (!w.starExtraDirect && !w.starBodySeen && w.starTransSeen) {
    w.starExtraDirect = true;
    return Direct(p);
  }
  if (tagged) {
    w.starTransSeen = true;
    Record(w.starTransVia, p);
  } else {
    w.starBodySeen = true;
  }
  RouteLeg* end = p;
  while (end->next != nullptr && IsStar(end->next) && !IsDisco(end->next)) {
    end = end->next;
    if (!Tagged(end, "@St")) w.starBodySeen = true;
  }
  if (!tagged) return Run(end, Field(route.starName));
  if (w.starBodySeen) return RunDotted(end, TransitionName(w.starTransVia), Field(route.starName));
  return RunTrans(end, TransitionName(p->via));
}

bool ApproachOrRunway(const RouteLeg* leg) { return leg->legKind == LEG_APPROACH || leg->legKind == LEG_RUNWAY; }

// Gives up to three titled runs, each once per walk: the transition, the body down to the runway
// leg, and the missed approach. The last is known only by runwayReached, so the body run must have
// met the runway leg first.
Row ApproachRow(RouteLeg* p, Walk& w, const RouteRecord& route) {
  const RouteLeg* next = p->next;
  if (next == nullptr || IsDisco(next) || !ApproachOrRunway(next)) return Direct(p);
  if (Tagged(p, "@Ap")) {
    if (w.apprTransDone) return Direct(p);
    w.apprTransDone = true;
    RouteLeg* end = p;
    // The tag is tested before stepping on, so the run ends on the first untagged approach leg:
    // tagged A, B and untagged C, D give a row ending on C.
    while (Tagged(end, "@Ap") && end->next != nullptr && end->next->legKind == LEG_APPROACH && !IsDisco(end->next))
      end = end->next;
    if (end == p) return Direct(p);
    return Run(end, "APPR TRANS");
  }
  if (!w.runwayReached && !w.apprBodyStarted) {
    RouteLeg* end = p;
    while (end->next != nullptr && ApproachOrRunway(end->next) && !IsDisco(end->next)) {
      end = end->next;
      if (end->legKind == LEG_RUNWAY) {
        w.runwayReached = true;
        break;
      }
    }
    w.apprBodyStarted = true;
    if (end == p) return Direct(p);
    return Run(end, Field(route.approachName));
  }
  if (!w.runwayReached) return Direct(p);
  if (w.missedDone) return Direct(p);
  w.missedDone = true;
  RouteLeg* end = p;
  while (end->next != nullptr && end->next->legKind == LEG_APPROACH && !IsDisco(end->next)) end = end->next;
  if (end == p) return Direct(p);
  return Run(end, "MISSED APPR");
}

// Only an airway-join leg gives a row with a VIA but no TO leg, the mark of an airway waiting for
// its end. A runway leg that starts a row is direct, though a run can take one in.
Row CutRow(RouteLeg* p, Walk& w, const RouteRecord& route) {
  if (p->discontinuity != 0) return Direct(p);
  switch (p->legKind) {
    case LEG_AIRWAY_JOIN: {
      Row r;
      r.via = r.last = p;
      fixedtext::Copy(r.text, Field(p->via));
      r.hasText = true;
      return r;
    }
    case LEG_AIRWAY: return AirwayRow(p);
    case LEG_SID:
    case LEG_SID_RUNWAY: return SidRow(p, w, route);
    case LEG_STAR: return StarRow(p, w, route);
    case LEG_APPROACH: return ApproachRow(p, w, route);
    default: return Direct(p);
  }
}

}  // namespace

int32_t GetRouteSegment(RouteLeg* anyLeg, int32_t n, const RouteRecord& route, RouteSegment& segment) {
  segment.viaLeg = segment.toLeg = nullptr;
  if (n < 1) return 0;
  Walk w;
  int32_t row = 0;
  for (RouteLeg* p = FirstLeg(anyLeg); p != nullptr;) {
    const Row r = CutRow(p, w, route);
    if (++row == n) {
      segment.viaLeg = r.via;
      segment.toLeg = r.to;
      if (r.hasText) fixedtext::Copy(segment.viaText, std::string_view(r.text));
      if (r.to != nullptr) fixedtext::Copy(segment.toText, fixedtext::View(r.to->name));
      return 1;
    }
    p = r.last->next;
  }
  return 0;
}

// Makes the same cuts as GetRouteSegment, so count and row numbers agree: a direct leg, five legs
// of one airway reading, a discontinuity and another direct leg count 4.
int32_t CountRouteSegments(const RouteRecord& route) {
  if (route.legs == nullptr) return 0;
  Walk w;
  int32_t rows = 0;
  for (RouteLeg* p = FirstLeg(route.legs); p != nullptr; p = CutRow(p, w, route).last->next) ++rows;
  return rows;
}
