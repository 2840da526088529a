/*
 * Binds each page number to the functions that load, draw and operate it, together with its rules,
 * in one constant table. The screen rebuild looks up the row for PageId and runs load before
 * build, while the line-select keys look up the same row for its rules and handler. Callers test
 * the function pointers for null, so a row may leave any of them out. Nothing here changes at run
 * time; what a page shows or keeps lives in the module passed to its functions.
 */
#include "fmcore/cdu/page_table.h"

#include <array>

#include "fmcore/cdu/pages/altn_detail_page.h"
#include "fmcore/cdu/pages/altn_list_page.h"
#include "fmcore/cdu/pages/approach_ref_page.h"
#include "fmcore/cdu/pages/arrivals_page.h"
#include "fmcore/cdu/pages/choose_runways_page.h"
#include "fmcore/cdu/pages/delete_procedure_page.h"
#include "fmcore/cdu/pages/dep_arr_index_page.h"
#include "fmcore/cdu/pages/departures_page.h"
#include "fmcore/cdu/pages/fix_info_page.h"
#include "fmcore/cdu/pages/hold_page.h"
#include "fmcore/cdu/pages/ident_page.h"
#include "fmcore/cdu/pages/init_ref_index_page.h"
#include "fmcore/cdu/pages/leg_wind_page.h"
#include "fmcore/cdu/pages/legs_page.h"
#include "fmcore/cdu/pages/menu_page.h"
#include "fmcore/cdu/pages/nav_radio_page.h"
#include "fmcore/cdu/pages/perf_init_page.h"
#include "fmcore/cdu/pages/pos_page.h"
#include "fmcore/cdu/pages/progress_page.h"
#include "fmcore/cdu/pages/ref_nav_data_page.h"
#include "fmcore/cdu/pages/rte_data_page.h"
#include "fmcore/cdu/pages/rte_page.h"
#include "fmcore/cdu/pages/rte_via_to_page.h"
#include "fmcore/cdu/pages/save_route_page.h"
#include "fmcore/cdu/pages/save_trans_page.h"
#include "fmcore/cdu/pages/select_waypoint_page.h"
#include "fmcore/cdu/pages/takeoff_ref_page.h"
#include "fmcore/cdu/pages/vnav_page.h"
#include "fmcore/route/procedures/dep_arr_page_lists.h"

namespace {

// The id does double duty: it names the row and picks the rules entry the row refers to. CduPage
// holds those rules by reference, so a change to a rule needs no edit here. A loader is given only
// for pages that must fetch something before they are drawn.
constexpr CduPage Page(CduPageId id, PageBuilder build = nullptr, LineSelectHandler onLineSelect = nullptr,
                       PageLoader load = nullptr) {
  return {id, build, onLineSelect, kCduPageRules[id], load};
}

// Rows with nulls are the pages the later page work builds.
constexpr std::array<CduPage, CDU_PAGE_COUNT> kCduPages{{
    Page(PAGE_INIT_REF_INDEX, BuildInitRefIndexPage, OnInitRefIndexLineSelect),
    Page(PAGE_IDENT, BuildIdentPage, OnIdentLineSelect),
    Page(PAGE_POS, BuildPosPage, OnPosLineSelect),
    Page(PAGE_PERF_INIT, BuildPerfInitPage, OnPerfInitLineSelect),
    Page(PAGE_BLANK),  // stays empty: the page the screen shows while nothing else is
    Page(PAGE_TAKEOFF_REF, BuildTakeoffRefPage, OnTakeoffRefLineSelect),
    Page(PAGE_APPROACH_REF, BuildApproachRefPage, OnApproachRefLineSelect),
    Page(PAGE_MENU, BuildMenuPage, OnMenuLineSelect),
    Page(PAGE_RTE, BuildRtePage, OnRteLineSelect),
    Page(PAGE_LEGS, BuildLegsPage, OnLegsLineSelect),
    Page(PAGE_SELECT_WPT, BuildSelectWaypointPage, OnSelectWaypointLineSelect),
    Page(PAGE_RTE_DATA, BuildRteDataPage, OnRteDataLineSelect),
    Page(PAGE_DEP_ARR_INDEX, BuildDepArrIndexPage, OnDepArrIndexLineSelect),
    Page(PAGE_DEPARTURES, BuildDeparturesPage, OnDeparturesLineSelect, LoadDeparturesPageLists),
    Page(PAGE_ARRIVALS, BuildArrivalsPage, OnArrivalsLineSelect, LoadArrivalsPageLists),
    Page(PAGE_SAVE_ROUTE, BuildSaveRoutePage, OnSaveRouteLineSelect),
    Page(PAGE_RTE_VIA_TO, BuildRteViaToPage, OnRteViaToLineSelect),
    Page(PAGE_NAV_RADIO, BuildNavRadioPage, OnNavRadioLineSelect),
    Page(PAGE_VNAV, BuildVnavPage, OnVnavLineSelect),
    Page(PAGE_PROGRESS, BuildProgressPage, OnProgressLineSelect),
    Page(PAGE_POS_REPORT, BuildPosReportPage, OnPosReportLineSelect),
    Page(PAGE_HOLD, BuildHoldPage, OnHoldLineSelect, LoadHoldPage),
    Page(PAGE_FIX_INFO, BuildFixInfoPage, OnFixInfoLineSelect, LoadFixInfoPage),
    Page(PAGE_LEG_WIND, BuildLegWindPage, OnLegWindLineSelect, LoadLegWindPage),
    Page(PAGE_REF_NAV_DATA, BuildRefNavDataPage, OnRefNavDataLineSelect),
    Page(PAGE_ALTN, BuildAltnListPage, OnAltnListLineSelect),
    Page(PAGE_ALTN_DETAIL, BuildAltnDetailPage, OnAltnDetailLineSelect),
    Page(PAGE_SAVE_TRANS, BuildSaveTransPage, OnSaveTransLineSelect),
    Page(PAGE_CHOOSE_SID_RWYS, BuildChooseSidRunwaysPage, OnChooseSidRunwaysLineSelect),
    Page(PAGE_CHOOSE_STAR_RWYS, BuildChooseStarRunwaysPage, OnChooseStarRunwaysLineSelect),
    Page(PAGE_DELETE_PROCEDURE, BuildDeleteProcedurePage, OnDeleteProcedureLineSelect),
}};

// Row i is page i here and in the rules, so a lookup is an index.
constexpr bool PagesInOrder() {
  // Both ids are compared with the index, since a row in the wrong place here and a misplaced row
  // in the rules are separate mistakes. Swapping two rows of kCduPages, for example, makes the
  // first of them differ from i and returns false.
  for (int32_t i = 0; i < CDU_PAGE_COUNT; ++i)
    if (kCduPages[i].id != i || kCduPages[i].rules.id != i) return false;
  return true;
}
// Adding a page therefore takes a new id, a rules row and a row here at the same position;
// inserting it elsewhere stops the build instead of showing the wrong page.
static_assert(PagesInOrder(), "kCduPages: row i must be page i, beside rules row i");

}  // namespace

const CduPage& CduPageFor(int32_t pageId) {
  // The range test comes before the indexing, so -1 or CDU_PAGE_COUNT gives the blank row, whose
  // null builder and handler draw nothing and ignore keys. The returned reference is to a static
  // row and stays valid.
  return kCduPages[pageId >= 0 && pageId < CDU_PAGE_COUNT ? pageId : PAGE_BLANK];
}
