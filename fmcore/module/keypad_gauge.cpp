/*
 * Connects the key pad's mouse rectangles, the systems module's key assignments and the lamps to
 * the shared FmcModule. Each key has one callback, used both by its rectangle in g_keypadMouse and
 * by its row in kBindingKeys, so a click and an assigned key do the same thing. The lamps are
 * elements chained behind the key pad image; KeyboardGaugeCallback finds them by position and
 * hides or shows them. The host drives it through the gauge header: lamps are set up at install,
 * then refreshed after each update, and assignments are polled there too.
 */
#include "fmcore/module/keypad_gauge.h"

#include "common/systems/key_binding_calls.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/keypad_keys.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// The host calls a mouse function without saying which key was hit, so row and side are template
// arguments and every key gets a function of its own.
template <int Row, bool Right>
SINT32 ClickLsk(PIXPOINT*, FLAGS32) {
  PressLineSelectKey(Fmc(), Row, Right);
  return 1;
}

// ResetsPlusMinus is handed on to PressFunctionKey and is fixed for each key in the aliases below:
// DEP ARR passes true, EXEC false.
template <int32_t Code, bool ResetsPlusMinus>
SINT32 ClickFunction(PIXPOINT*, FLAGS32) {
  PressFunctionKey(Fmc(), Code, ResetsPlusMinus);
  return 1;
}

// C is the character to enter; the table below passes letters in lower case.
template <char C>
SINT32 ClickChar(PIXPOINT*, FLAGS32) {
  PressCharacterKey(Fmc(), C);
  return 1;
}

SINT32 ClickPlusMinus(PIXPOINT*, FLAGS32) {
  PressPlusMinusKey(Fmc());
  return 1;
}
SINT32 ClickClr(PIXPOINT*, FLAGS32) {
  PressClrKey(Fmc());
  return 1;
}
SINT32 ClickBrtUp(PIXPOINT*, FLAGS32) {
  PressBrightnessKey(Fmc(), +1);
  return 1;
}
SINT32 ClickBrtDown(PIXPOINT*, FLAGS32) {
  PressBrightnessKey(Fmc(), -1);
  return 1;
}
// The keyboard toggle assignment does the same as a click on the CDU screen. It has no rectangle
// on the key pad.
SINT32 ClickKeyboardToggle(PIXPOINT*, FLAGS32) {
  OnCduScreenClick(Fmc());
  return 1;
}

// The two keys without a function share one callback.
constexpr auto ClickInop = ClickFunction<FK_INOP, false>;
// Each alias is a plain function pointer, so the mouse table and the assignment table can name the
// same callback.
constexpr auto ClickInitRef = ClickFunction<FK_INIT_REF, false>;
constexpr auto ClickRte = ClickFunction<FK_RTE, false>;
constexpr auto ClickDepArr = ClickFunction<FK_DEP_ARR, true>;
constexpr auto ClickVnav = ClickFunction<FK_VNAV, true>;
constexpr auto ClickFix = ClickFunction<FK_FIX, true>;
constexpr auto ClickLegs = ClickFunction<FK_LEGS, true>;
constexpr auto ClickHold = ClickFunction<FK_HOLD, true>;
constexpr auto ClickProg = ClickFunction<FK_PROG, true>;
constexpr auto ClickExec = ClickFunction<FK_EXEC, false>;
constexpr auto ClickMenu = ClickFunction<FK_MENU, false>;
constexpr auto ClickNavRad = ClickFunction<FK_NAV_RAD, false>;
constexpr auto ClickPrevPage = ClickFunction<FK_PREV_PAGE, false>;
constexpr auto ClickNextPage = ClickFunction<FK_NEXT_PAGE, false>;
constexpr auto ClickSp = ClickFunction<FK_CLR_ALL, true>;  // the key pad's SP clears
constexpr auto ClickDel = ClickFunction<FK_DEL, true>;

// A child rectangle that reacts to a single left click only. Position and size are pixels in the
// 330 by 480 key pad image.
constexpr MOUSERECT Rect(int x, int y, int w, int h, PMOUSE_FUNCTION f, CURSOR_TYPE cursor = CURSOR_HAND) {
  return {MOUSE_RECT_CHILD, {x, y, w, h}, cursor, 0, MOUSE_LEFTSINGLE, 0, f, nullptr};
}
// These four helpers fix the size for a kind of key, so a table row needs only its top left
// corner.
constexpr MOUSERECT Lsk(int x, int y, PMOUSE_FUNCTION f) { return Rect(x, y, 22, 17, f); }
constexpr MOUSERECT Fn(int x, int y, PMOUSE_FUNCTION f) { return Rect(x, y, 34, 25, f); }
constexpr MOUSERECT Digit(int x, int y, PMOUSE_FUNCTION f) { return Rect(x, y, 18, 19, f); }
constexpr MOUSERECT Letter(int x, int y, PMOUSE_FUNCTION f) { return Rect(x, y, 24, 24, f); }

// The rectangles are children of one parent covering the whole image. The end-parent row closes
// that group and the EOL row ends the list, so new keys belong before both.
MOUSERECT g_keypadMouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, KEYPAD_WIDTH, KEYPAD_HEIGHT}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    Lsk(6, 51, ClickLsk<1, false>), Lsk(6, 76, ClickLsk<2, false>), Lsk(6, 101, ClickLsk<3, false>),
    Lsk(6, 128, ClickLsk<4, false>), Lsk(6, 154, ClickLsk<5, false>), Lsk(6, 178, ClickLsk<6, false>),
    Lsk(292, 51, ClickLsk<1, true>), Lsk(292, 76, ClickLsk<2, true>), Lsk(292, 101, ClickLsk<3, true>),
    Lsk(292, 128, ClickLsk<4, true>), Lsk(292, 154, ClickLsk<5, true>), Lsk(292, 178, ClickLsk<6, true>),
    Rect(266, 225, 15, 20, ClickBrtUp, CURSOR_UPARROW), Rect(251, 225, 15, 20, ClickBrtDown, CURSOR_DOWNARROW),
    Fn(37, 227, ClickInitRef), Fn(77, 227, ClickRte), Fn(117, 227, ClickDepArr), Fn(157, 227, ClickInop),
    Fn(197, 227, ClickVnav),
    Fn(37, 257, ClickFix), Fn(77, 257, ClickLegs), Fn(117, 257, ClickHold), Fn(157, 257, ClickInop),
    Fn(197, 257, ClickProg),
    Fn(245, 256, ClickExec),
    Fn(37, 287, ClickMenu), Fn(77, 287, ClickNavRad),
    Fn(37, 317, ClickPrevPage), Fn(77, 317, ClickNextPage),
    Digit(41, 349, ClickChar<'1'>), Digit(71, 349, ClickChar<'2'>), Digit(101, 349, ClickChar<'3'>),
    Digit(41, 379, ClickChar<'4'>), Digit(71, 379, ClickChar<'5'>), Digit(101, 379, ClickChar<'6'>),
    Digit(41, 410, ClickChar<'7'>), Digit(71, 410, ClickChar<'8'>), Digit(101, 410, ClickChar<'9'>),
    Digit(41, 441, ClickChar<'.'>), Digit(71, 441, ClickChar<'0'>), Digit(101, 441, ClickPlusMinus),
    Letter(132, 288, ClickChar<'a'>), Letter(163, 288, ClickChar<'b'>), Letter(194, 288, ClickChar<'c'>),
    Letter(226, 288, ClickChar<'d'>), Letter(256, 288, ClickChar<'e'>),
    Letter(132, 318, ClickChar<'f'>), Letter(163, 318, ClickChar<'g'>), Letter(194, 318, ClickChar<'h'>),
    Letter(226, 318, ClickChar<'i'>), Letter(256, 318, ClickChar<'j'>),
    Letter(132, 349, ClickChar<'k'>), Letter(163, 349, ClickChar<'l'>), Letter(194, 349, ClickChar<'m'>),
    Letter(226, 349, ClickChar<'n'>), Letter(256, 349, ClickChar<'o'>),
    Letter(132, 379, ClickChar<'p'>), Letter(163, 379, ClickChar<'q'>), Letter(194, 379, ClickChar<'r'>),
    Letter(226, 379, ClickChar<'s'>), Letter(256, 379, ClickChar<'t'>),
    Letter(132, 410, ClickChar<'u'>), Letter(163, 410, ClickChar<'v'>), Letter(194, 410, ClickChar<'w'>),
    Letter(226, 410, ClickChar<'x'>), Letter(256, 410, ClickChar<'y'>),
    Letter(132, 441, ClickChar<'z'>), Letter(163, 441, ClickSp), Letter(194, 441, ClickDel),
    Letter(226, 441, ClickChar<'/'>), Letter(256, 441, ClickClr),
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
};
// The 3 are the parent, end-parent and EOL rows. The 71 are 12 line-select, 2 brightness, 15
// function, 12 digit-block and 30 letter-block keys.
static_assert(sizeof g_keypadMouse / sizeof g_keypadMouse[0] == 71 + 3, "71 key rectangles");

// Ties a byte offset in the key binding table to the callback its assignment runs.
struct BindingKey {
  int32_t offset;
  PMOUSE_FUNCTION callback;
};

// In the order the assignments are polled.
constexpr BindingKey kBindingKeys[] = {
    {KEYBIND_CDU_KEYBOARD_TOGGLE, ClickKeyboardToggle},
    {556, ClickLsk<1, false>}, {560, ClickLsk<2, false>}, {564, ClickLsk<3, false>},
    {568, ClickLsk<4, false>}, {572, ClickLsk<5, false>}, {576, ClickLsk<6, false>},
    {580, ClickLsk<1, true>}, {584, ClickLsk<2, true>}, {588, ClickLsk<3, true>},
    {592, ClickLsk<4, true>}, {596, ClickLsk<5, true>}, {600, ClickLsk<6, true>},
    {KEYBIND_INIT_REF, ClickInitRef}, {KEYBIND_RTE, ClickRte}, {KEYBIND_DEP_ARR, ClickDepArr},
    {KEYBIND_INOP_1, ClickInop}, {KEYBIND_VNAV, ClickVnav}, {KEYBIND_FIX, ClickFix},
    {KEYBIND_LEGS, ClickLegs}, {KEYBIND_HOLD, ClickHold}, {KEYBIND_INOP_2, ClickInop},
    {KEYBIND_PROG, ClickProg}, {KEYBIND_MENU, ClickMenu}, {KEYBIND_NAV_RAD, ClickNavRad},
    {KEYBIND_PREV_PAGE, ClickPrevPage}, {KEYBIND_NEXT_PAGE, ClickNextPage}, {KEYBIND_EXEC, ClickExec},
};
// The toggle, 12 line-select keys and 15 function keys. The key pad's characters, CLR, DEL, SP and
// brightness keys have no assignment here.
static_assert(sizeof kBindingKeys / sizeof kBindingKeys[0] == 28, "28 CDU key assignments");

// Builds an overlay that starts hidden and links to the element after it.
constexpr ELEMENT_HEADER Overlay(ID resource, int x, int y, int w, int h, ELEMENT_HEADER* next) {
  return {ELEMENT_TYPE_STATIC_IMAGE, resource, x, y, w, h, IMAGE_HIDDEN, 0, next, nullptr, {}, nullptr,
          nullptr, nullptr};
}

// Defined from last to first, because each overlay takes the address of its successor. Followed
// from the image, the chain runs DSPY, MSG, FAIL, OFST, BACKLIGHT, EXEC, which must match the
// KeypadOverlay numbers; moving one link without renumbering would switch the wrong lamp.
ELEMENT_HEADER g_overlayExec = Overlay(0x6106, 250, 250, 24, 4, nullptr);
ELEMENT_HEADER g_overlayBacklight = Overlay(0x6105, 0, 0, KEYPAD_WIDTH, KEYPAD_HEIGHT, &g_overlayExec);
ELEMENT_HEADER g_overlayOfst = Overlay(0x6104, 300, 260, 14, 30, &g_overlayBacklight);
ELEMENT_HEADER g_overlayFail = Overlay(0x6103, 300, 380, 14, 30, &g_overlayOfst);
ELEMENT_HEADER g_overlayMsg = Overlay(0x6102, 300, 340, 14, 30, &g_overlayFail);
ELEMENT_HEADER g_overlayDspy = Overlay(0x6101, 300, 300, 14, 30, &g_overlayMsg);
ELEMENT_HEADER g_keypadImage = {ELEMENT_TYPE_STATIC_IMAGE, 0x6100, 0, 0, KEYPAD_WIDTH, KEYPAD_HEIGHT, 0, 0,
                                &g_overlayDspy, nullptr, {}, nullptr, nullptr, nullptr};
// Only the image is listed; the overlays are reached through its next pointer. The null ends the
// list.
ELEMENT_HEADER* g_keypadList[] = {&g_keypadImage, nullptr};

// Takes n steps along the chain from the first element: with n = 2 it goes from the image over
// DSPY to MSG. A chain shorter than n gives null, which ShowOverlay ignores.
ELEMENT_HEADER* OverlayOf(GAUGEHDR* gauge, int n) {
  ELEMENT_HEADER* e = gauge_first_element(gauge);
  for (int i = 0; e && i < n; ++i) e = e->next_element;
  return e;
}

// Changes only the hidden bit, so other image flags survive.
void ShowOverlay(GAUGEHDR* gauge, int n, bool shown) {
  if (ELEMENT_HEADER* e = OverlayOf(gauge, n)) {
    if (shown) e->image_flags &= ~IMAGE_HIDDEN;
    else e->image_flags |= IMAGE_HIDDEN;
  }
}

}  // namespace

// Gives the host the three things it needs for this gauge: the element list to draw, the callback
// to run and the mouse table.
GAUGEHDR g_keyboardGaugeHeader = {GAUGE_HEADER_VERSION_FS800, "Keyboard", g_keypadList, KeyboardGaugeCallback, 0,
                                  nullptr, g_keypadMouse, 120.0, nullptr};

// Searches kBindingKeys from the front. Offset 584, for example, gives the callback for
// line-select row 2 on the right.
PMOUSE_FUNCTION KeypadCallbackForBinding(int32_t offset) {
  for (const BindingKey& k : kBindingKeys)
    if (k.offset == offset) return k.callback;
  return nullptr;
}

// Does not stop at the first hit: when several assignments report pressed, each one runs, in table
// order.
void PollCduKeyAssignments(FmcModule& m) {
  if (!m.keyBindings) return;
  for (const BindingKey& k : kBindingKeys) {
    // The callbacks ignore both arguments, so a null point is enough.
    if (PollKeyBinding(KeyBindingEntry(m.keyBindings, k.offset), 1)) k.callback(nullptr, MOUSE_LEFTSINGLE);
  }
}

void KeyboardGaugeCallback(GAUGEHDR* gauge, SINT32 service, uintptr_t) {
  FmcModule& m = Fmc();
  switch (service) {
    case PANEL_SERVICE_POST_INSTALL:
      // The light power is kept in the module, so the last known value stays in use when there is
      // no electrical record.
      if (m.electrical) m.keypadLightPower = m.electrical->cduLightPower;
      // All six overlays start dark. DSPY and OFST are not touched again, so they remain so.
      for (int n = OVERLAY_DSPY; n <= OVERLAY_EXEC; ++n) ShowOverlay(gauge, n, false);
      break;
    case PANEL_SERVICE_PRE_DRAW:
      // The backlight is set just before drawing, from the power stored at install or by the last
      // update.
      ShowOverlay(gauge, OVERLAY_BACKLIGHT, m.keypadLightPower == 2);
      break;
    case PANEL_SERVICE_POST_UPDATE: {
      // While the module is not active the lamps keep their last state and no assignments are
      // polled.
      if (m.moduleActive != 1) break;
      if (m.electrical) m.keypadLightPower = m.electrical->cduLightPower;
      // A lamp needs light power of exactly 2 as well as its own condition; losing power darkens
      // all of them.
      const bool lampPower = m.keypadLightPower == 2;
      ShowOverlay(gauge, OVERLAY_EXEC, lampPower && m.keys.execLit != 0);
      ShowOverlay(gauge, OVERLAY_MSG, lampPower && m.fmcState.messageShown != 0);
      ShowOverlay(gauge, OVERLAY_FAIL, lampPower && m.autoflight && m.autoflight->fmcFailure == 2);
      // Polling needs the linked keyboardMode to read 0. The keyboard hook matches the same
      // assignments while keyboard entry is on, so they are left to it then.
      if (m.cduInput && m.cduInput->keyboardMode && *m.cduInput->keyboardMode == 0) PollCduKeyAssignments(m);
      break;
    }
    default:
      break;
  }
}
