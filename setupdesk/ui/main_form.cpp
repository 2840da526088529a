/*
 * Builds and drives the main window: the constructor creates the widgets, then Load scales and
 * shapes the form, reads its media and gives the buttons their places and pictures. What the
 * window shows comes from the shared LoadState, held by reference, so that state must outlive the
 * form. A choice in the list or a drag of a hold box changes the state first; ShowLoad then
 * recalculates and copies the results into the fuel bar and labels.
 */
#include "setupdesk/ui/main_form.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/load_generator.h"
#include "setupdesk/core/weight_balance.h"
#include "setupdesk/ui/form_drag.h"
#include "setupdesk/ui/form_scaling.h"
#include "setupdesk/ui/media_files.h"
#include "setupdesk/ui/program_fonts.h"
#include "setupdesk/ui/program_version.h"
#include "setupdesk/ui/screen_scaling.h"

namespace setupdesk::ui {

namespace {

const QColor kFlatForm(200, 206, 212);

const char* const kInstructions =
    "Instructions - Select the basic aircraft weight configuration from the list to the right.  You can then use "
    "the 3 buttons to generate passenger and cargo loads for the aircraft.  Pressing the RANDOM button will result "
    "in different loads each time.  Press the SAVE button to save your selections.  Press RESET to reset back to "
    "product defaults.";

// The zone and hold labels: wide enough for the fullest hold ("22804 lbs (10344
// kgs)"), and no wider than the gap to the next one.
constexpr int kZoneLabelWidth = 1800;

// The rectangle holds twips, not pixels, although it is a QRect; TwipsRect converts it here. Its
// position counts from the parent's corner, and the parent owns the label.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect twips, bool bold,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  label->setFont(ProgramFont(8.25, bold));
  label->setAlignment(align);
  return label;
}

// Sets the text colour under three palette roles because labels, lists and buttons draw their text
// with different ones. Without a back colour the automatic fill is switched off, so the picture
// behind the widget shows through.
void Colour(QWidget* w, const QColor& fore, const QColor* back) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, fore);
  p.setColor(QPalette::Text, fore);
  p.setColor(QPalette::ButtonText, fore);
  if (back) {
    p.setColor(QPalette::Base, *back);
    p.setColor(QPalette::Window, *back);
    p.setColor(QPalette::Button, *back);
    w->setAutoFillBackground(true);
  } else {
    w->setAutoFillBackground(false);
  }
  w->setPalette(p);
}

// The colour is set on each call, not only for a warning, so a red label goes back to grey once
// its warning flag is clear.
void ShowLabel(QLabel* label, const LabelText& t) {
  label->setText(QString::fromStdString(t.text));
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, t.warning ? kWarningColour : kLabelColour);
  label->setPalette(p);
}

// Only creates and names the button; its place, type and picture follow in SetUpButtons, once Load
// runs.
template <class Button>
Button* MakeButton(const LoadState& s, QWidget* parent, const char* name) {
  auto* b = new Button(s.programFolder, parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

}  // namespace

frm_Main::frm_Main(LoadState& s, QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), s_(s) {
  setObjectName(QStringLiteral("frm_Main"));
  setWindowTitle(QStringLiteral("767 Setupdesk"));
  setFont(ProgramFont(8.25));
  resize(TwipsToPixels(12000), TwipsToPixels(8775));

  FuelProgress = new QProgressBar(this);
  FuelProgress->setObjectName(QStringLiteral("FuelProgress"));
  FuelProgress->setGeometry(TwipsRect(6810, 3930, 3825, 330));
  FuelProgress->setRange(kFuelBarMin, kFuelBarMax);
  FuelProgress->setTextVisible(false);

  lst_Configuration = new QComboBox(this);
  lst_Configuration->setObjectName(QStringLiteral("lst_Configuration"));
  lst_Configuration->setGeometry(TwipsRect(6015, 2370, 2925, 360));
  lst_Configuration->setFont(ProgramFont(9.75));
  // Row i holds configuration i, so the list index can go straight to SelectConfiguration.
  for (int i = 0; i < kConfigurationCount; ++i) {
    lst_Configuration->addItem(QString::fromUtf8(ConfigurationFor(i).listText.data(),
                                                 static_cast<qsizetype>(ConfigurationFor(i).listText.size())));
  }
  // Adding the first row makes it current; -1 clears that, so no configuration looks chosen before
  // the state has one.
  lst_Configuration->setCurrentIndex(-1);
  // activated fires on the user's choice only, not on setCurrentIndex, so ShowConfiguration can
  // set the index without starting another choice.
  connect(lst_Configuration, &QComboBox::activated, this, [this](int index) { ChooseConfiguration(index); });

  Label8 = MakeLabel(this, "Label8", QStringLiteral("Select Basic Aircraft Configuration"), {6030, 2145, 2985, 255}, true);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("  Select Load Type: Empty, Random, or Full"),
                     {6735, 3015, 2130, 450}, true, Qt::AlignHCenter | Qt::AlignTop);
  Label2->setWordWrap(true);
  Label9 = MakeLabel(this, "Label9", QString::fromUtf8(kInstructions), {915, 1545, 4665, 2805}, true);
  Label9->setWordWrap(true);
  Label10 = MakeLabel(this, "Label10", QStringLiteral("Proposed Fuel - "), {6855, 3690, 1395, 255}, true);
  lbl_PropFuel = MakeLabel(this, "lbl_PropFuel", QStringLiteral("0 lbs / 0 kgs"), {8295, 3690, 2130, 255}, true);

  pic_AircraftBackground = new LoadDiagram(s_, this);
  pic_AircraftBackground->setGeometry(TwipsRect(465, 4440, 11070, 2145));
  // Drags come back to the form through this callback, since moving a hold also changes weights
  // shown outside the diagram.
  for (HoldBox* box : pic_AircraftBackground->pic_Hold) {
    box->dragged = [this](int index, int y) { HoldDragged(index, y); };
  }
  QWidget* diagram = pic_AircraftBackground;
  Label15 = MakeLabel(diagram, "Label15", QStringLiteral("Max Allowable Fuel - "), {7200, 60, 1605, 255}, false);
  lbl_maxfuel = MakeLabel(diagram, "lbl_maxfuel", QStringLiteral("0 lbs / 0 kgs"), {8895, 60, 2130, 255}, true);
  // Left to right the zones run A, B, E, C, D. A ends at 270 + 1800 = 2070, exactly where B
  // starts, and C at 7410 + 1800 = 9210, where D starts, so a wider label would overlap its
  // neighbour.
  lbl_ZoneA = MakeLabel(diagram, "lbl_ZoneA", QString(), {270, 1845, kZoneLabelWidth, 225}, false);
  lbl_ZoneB = MakeLabel(diagram, "lbl_ZoneB", QString(), {2070, 1845, kZoneLabelWidth, 225}, false);
  lbl_ZoneE = MakeLabel(diagram, "lbl_ZoneE", QString(), {4560, 1845, kZoneLabelWidth, 225}, false);
  lbl_ZoneC = MakeLabel(diagram, "lbl_ZoneC", QString(), {7410, 1845, kZoneLabelWidth, 225}, false);
  lbl_ZoneD = MakeLabel(diagram, "lbl_ZoneD", QString(), {9210, 1845, kZoneLabelWidth, 225}, false);

  const QString zero = QStringLiteral("0 lbs / 0 kgs");
  Label5 = MakeLabel(this, "Label5", QStringLiteral("Dry Operating Weight - "), {1283, 6840, 2340, 255}, false);
  lbl_dow = MakeLabel(this, "lbl_dow", zero, {3668, 6840, 2130, 255}, true);
  Label6 = MakeLabel(this, "Label6", QStringLiteral("Passenger / Cargo Weight - "), {1283, 7140, 2340, 255}, false);
  lbl_paxcrew = MakeLabel(this, "lbl_paxcrew", zero, {3668, 7140, 2130, 255}, true);
  Label1 = MakeLabel(this, "Label1", QStringLiteral("Max Allowable TO Weight - "), {1283, 7440, 2340, 255}, false);
  lbl_maxallow = MakeLabel(this, "lbl_maxallow", zero, {3668, 7440, 2130, 255}, true);
  Label13 = MakeLabel(this, "Label13", QStringLiteral("Total Zero Fuel Weight - "), {6203, 6840, 2340, 255}, false);
  lbl_zfw = MakeLabel(this, "lbl_zfw", zero, {8588, 6840, 2130, 255}, true);
  Label14 = MakeLabel(this, "Label14", QStringLiteral("%MAC / T.O. Trim Setting - "), {6203, 7140, 2340, 255}, false);
  lbl_MAC = MakeLabel(this, "lbl_MAC", zero, {8588, 7140, 2130, 255}, true);
  Label11 = MakeLabel(this, "Label11", QStringLiteral("Total Gross Weight - "), {6203, 7440, 2340, 255}, false);
  lbl_Gross = MakeLabel(this, "lbl_Gross", zero, {8595, 7440, 2130, 255}, true);
  lbl_Version = MakeLabel(this, "lbl_Version", QString(), {4440, 675, 1710, 225}, false);

  // Options of an earlier release, kept but never shown.
  lst_Model = new QComboBox(this);
  lst_Model->setObjectName(QStringLiteral("lst_Model"));
  lst_Model->addItems({QStringLiteral("Include Virtual Cockpit"), QStringLiteral("VC with Wing Views and VC Window Reflections"),
                       QStringLiteral("No Virtual Cockpit")});
  lst_Model->hide();
  chk_Resolution = new QCheckBox(QStringLiteral("Check to use High Resolution VC Gauges"), this);
  chk_Resolution->setObjectName(QStringLiteral("chk_Resolution"));
  chk_Resolution->hide();
  connect(chk_Resolution, &QCheckBox::clicked, this, [this] { ResolutionClicked(); });
  Check2 = new QCheckBox(QStringLiteral("Check to include Reflective Windows in VC"), this);
  Check2->setObjectName(QStringLiteral("Check2"));
  Check2->hide();
  Label7 = MakeLabel(this, "Label7",
                     QStringLiteral("Instructions - Select aircraft options from the selections available on the left.  "
                                    "Choose the type of visual model you would like displayed with the selection list "
                                    "and check the appropriate option for VC gauge resolution."),
                     {0, 0, 3000, 1500}, false);
  Label7->hide();
  Label4 = MakeLabel(this, "Label4", QStringLiteral("Select Aircraft Visual Model"), {0, 0, 3000, 255}, false);
  Label4->hide();
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Select Virtual Cockpit Options"), {0, 0, 3000, 255}, false);
  Label3->hide();

  btn_Reset = MakeButton<LargeButton>(s_, this, "btn_Reset");
  btn_Save = MakeButton<LargeButton>(s_, this, "btn_Save");
  btn_Exit = MakeButton<LargeButton>(s_, this, "btn_Exit");
  btn_Cargo = MakeButton<LargeButton>(s_, this, "btn_Cargo");
  btn_Empty = MakeButton<SmallButton>(s_, this, "btn_Empty");
  btn_Random = MakeButton<SmallButton>(s_, this, "btn_Random");
  btn_Full = MakeButton<SmallButton>(s_, this, "btn_Full");
  btn_Minus = MakeButton<SmallButton>(s_, this, "btn_Minus");
  btn_Plus = MakeButton<SmallButton>(s_, this, "btn_Plus");
}

frm_Main::~frm_Main() = default;

// Needs programFolder set in the state, as the media paths are built from it. An unreadable
// HMOVE.cur leaves the size-all cursor and an unreadable Background.bmp the flat fill, so neither
// stops the load.
void frm_Main::Load() {
  ScaleFormForDpi(this, s_);
  resize(TwipsToPixels(12000), TwipsToPixels(9000));
  if (auto cursor = LoadCursorFile(MediaPath(s_.programFolder, "HMOVE.cur"))) moveCursor_ = *cursor;
  // Made once, so that calling Load again does not put a second drag handler on the form.
  if (!drag_) drag_ = new FormDrag(this, moveCursor_);
  for (HoldBox* box : pic_AircraftBackground->pic_Hold) box->setCursor(moveCursor_);
  shape_.ShapeMe(this, qRgb(0, 0, 0), true, MediaPath(s_.programFolder, "MainRegion.dat"));
  picture_ = LoadPicture(MediaPath(s_.programFolder, "Background.bmp"));
  update();
  s_.mainFormLoaded = true;
  Recolour();
  SetUpButtons();
  // State and bar are set together because ShowLoad later copies s_.fuelBar into the bar; a value
  // set on the bar alone would be lost there.
  s_.fuelBar = 70000;
  FuelProgress->setValue(s_.fuelBar);
  lbl_Version->setText(VersionLabel(ThisProgramVersion()));
}

// Covers the whole widget tree, the diagram's labels included. Classes are compared exactly, so
// widgets derived from QLabel, QComboBox or QCheckBox keep their own colours. It also turns a
// warning label back to the normal colour, so it has to run before ShowLoad, not after.
void frm_Main::Recolour() {
  const QColor white(255, 255, 255);
  const QColor grey(180, 180, 180);
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->isWindow() || qobject_cast<ImageButton*>(w->parentWidget())) continue;
    if (w->metaObject() == &QLabel::staticMetaObject && w->objectName() != QStringLiteral("pos")) {
      Colour(w, kLabelColour, nullptr);
    } else if (w->metaObject() == &QComboBox::staticMetaObject) {
      Colour(w, kLabelColour, &white);
    } else if (w->metaObject() == &QCheckBox::staticMetaObject) {
      Colour(w, kLabelColour, &grey);
    }
  }
}

void frm_Main::SetUpButtons() {
  struct Setup {
    ImageButton* button;
    int left, top;
    const char* type;
    const char* picture;
    const char* tip;
  };
  // Left and top are pixels handed to move as they stand, unlike the twips used in the
  // constructor.
  const Setup setups[] = {
      {btn_Reset, 94, 525, "reset", "Reset",
       "Click to Reset all settings back to the Default Configuration for the Marovan Didededivod 767-300."},
      {btn_Save, 322, 525, "save", "Save",
       "Click to Save all changes made to the Marovan Didededivod 767-300 configuration."},
      {btn_Exit, 550, 525, "exit", "Exit", "Click to Exit the Marovan Didededivod 767-300 Setupdesk."},
      {btn_Cargo, 607, 144, "cargo", "Cargo",
       "Click to switch to the cargo load diagram in the Marovan Didededivod 767-300 Setupdesk."},
      {btn_Empty, 600, 196, "empty", "Empty", "Click to clear the current passenger load of the aircraft."},
      {btn_Random, 660, 196, "random", "Random", "Click to create a random passenger load for the aircraft."},
      {btn_Full, 720, 196, "full", "Full", "Click to fill the current passenger load of the aircraft."},
      {btn_Minus, 401, 252, "minus", "minus", "Click to decrease the current fuel load of the aircraft."},
      {btn_Plus, 720, 252, "plus", "plus", "Click to increase the current fuel load for the aircraft."},
  };
  for (const Setup& b : setups) {
    b.button->move(b.left, b.top);
    b.button->set_button_type(QString::fromUtf8(b.type));
    b.button->set_form_name(this);
    b.button->set_picture(QString::fromUtf8(b.picture));
    b.button->set_state(QStringLiteral("enabled"));
    b.button->set_ToolTip(QString::fromUtf8(b.tip));
    // Besides lifting the button above its siblings, raise moves it to the end of the form's child
    // list, which is the order ImageButtons returns. The table therefore has to name the buttons
    // in the order they were created, Reset first and Plus last.
    b.button->raise();
  }
}

// The state changes first, since both Show calls work from what SelectConfiguration left in it.
void frm_Main::ChooseConfiguration(int index) {
  SelectConfiguration(s_, index);
  ShowConfiguration();
  ShowLoad(true);
}

// Copies from the state to the widgets and calculates nothing, so a change of configuration needs
// ShowLoad as well to bring the weights up to date.
void frm_Main::ShowConfiguration() {
  lst_Configuration->setCurrentIndex(s_.selectedConfiguration);
  const QString state = s_.generatorEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
  for (ImageButton* b : {static_cast<ImageButton*>(btn_Empty), static_cast<ImageButton*>(btn_Random),
                         static_cast<ImageButton*>(btn_Full)}) {
    b->set_state(state);
  }
  for (HoldBox* box : pic_AircraftBackground->pic_Hold) box->setEnabled(s_.holdDragEnabled);
}

// RecalculateLoad and UpdateFuelDisplay work on the state, and the bar and labels are filled from
// it only afterwards; filling them earlier would show figures from before the change. The fuel
// buttons are left to ShowFuelButtons.
void frm_Main::ShowLoad(bool redrawDiagram) {
  if (redrawDiagram) pic_AircraftBackground->DrawLoadDiagram();
  RecalculateLoad(s_);
  UpdateFuelDisplay(s_);
  FuelProgress->setValue(s_.fuelBar);
  const FormLabels l = BuildFormLabels(s_);
  ShowLabel(lbl_dow, l.dow);
  ShowLabel(lbl_paxcrew, l.paxCrew);
  ShowLabel(lbl_maxallow, l.maxAllow);
  ShowLabel(lbl_maxfuel, l.maxFuel);
  ShowLabel(lbl_zfw, l.zfw);
  ShowLabel(lbl_Gross, l.gross);
  ShowLabel(lbl_MAC, l.mac);
  ShowLabel(lbl_PropFuel, l.proposedFuel);
  ShowLabel(lbl_ZoneA, l.zoneA);
  ShowLabel(lbl_ZoneB, l.zoneB);
  ShowLabel(lbl_ZoneE, l.zoneE);
  ShowLabel(lbl_ZoneC, l.zoneC);
  ShowLabel(lbl_ZoneD, l.zoneD);
}

void frm_Main::ShowFuelButtons() {
  btn_Plus->set_state(s_.fuelPlusEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
  btn_Minus->set_state(s_.fuelMinusEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
}

// The available area leaves out taskbars, and its centre carries the screen's own offset, so a
// second monitor works too. For an area of 1920 by 1040 at 0,0 the centre is 959,519, and a form
// of 800 by 600 goes to 559,219. With no screen the form stays where it is.
void frm_Main::PlaceAtScreenCentre() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.center() - QPoint(width() / 2, height() / 2));
}

std::vector<ImageButton*> frm_Main::ImageButtons() const {
  std::vector<ImageButton*> buttons;
  for (ImageButton* b : findChildren<ImageButton*>(Qt::FindDirectChildrenOnly)) buttons.push_back(b);
  return buttons;
}

void frm_Main::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull()) {
    p.fillRect(rect(), kFlatForm);
  } else {
    p.drawPixmap(0, 0, picture_);
  }
}

// The index names both the box in pic_Hold and the hold given to DragHold, so the two must be in
// the same order. When DragHold returns false, nothing is recalculated or redrawn.
void frm_Main::HoldDragged(int index, int y) {
  HoldBox* box = pic_AircraftBackground->pic_Hold[static_cast<size_t>(index)];
  if (!DragHold(s_, index, y, box->height())) return;
  ShowLoad(true);
}

// Only the first two rows of lst_Model, the ones with a virtual cockpit, have a gauge resolution:
// 2 when the box is ticked, 1 when not. Any other index, the third row or -1 for none, gives 0.
void frm_Main::ResolutionClicked() {
  const int model = lst_Model->currentIndex();
  if (model == 0 || model == 1) {
    s_.panelResolution = chk_Resolution->isChecked() ? 2 : 1;
  } else {
    s_.panelResolution = 0;
  }
}

}  // namespace setupdesk::ui
