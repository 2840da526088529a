// frm_Main: the loading program's working window. A borderless form cut to the
// shape of its picture, with the configuration list, the load diagram, the fuel
// bar, the weight labels and nine image buttons.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QWidget>
#include <vector>

#include "setupdesk/core/form_labels.h"
#include "setupdesk/core/load_state.h"
#include "setupdesk/ui/image_button.h"
#include "setupdesk/ui/load_diagram.h"
#include "setupdesk/ui/window_shape.h"

namespace setupdesk::ui {

class FormDrag;

inline const QColor kLabelColour(96, 96, 96);
inline const QColor kWarningColour(196, 0, 0);

class frm_Main : public QWidget {
  Q_OBJECT

 public:
  explicit frm_Main(LoadState& s, QWidget* parent = nullptr);
  ~frm_Main() override;

  // The load handler: shape, scale, size, cursor, picture, colours, buttons, fuel
  // bar and version label.
  void Load();
  // The configuration choice of lst_Configuration (also when set by the program).
  void ChooseConfiguration(int index);
  // Shows the state's configuration: the list's index, the generator buttons and
  // the hold boxes (after the state chose one itself, as the reset does).
  void ShowConfiguration();
  // RecalculateLoad (with the diagram redrawn first when asked), UpdateFuelDisplay,
  // and every weight label from the result.
  void ShowLoad(bool redrawDiagram);
  // btn_Plus and btn_Minus as the fuel bar's limits leave them.
  void ShowFuelButtons();
  // Centre of the screen.
  void PlaceAtScreenCentre();

  // The image buttons in control order.
  std::vector<ImageButton*> ImageButtons() const;
  clsTransForm& Shape() { return shape_; }
  const QCursor& MoveCursor() const { return moveCursor_; }

  QProgressBar* FuelProgress;
  QComboBox* lst_Configuration;
  QLabel *Label8, *Label2, *Label9, *Label10, *lbl_PropFuel;
  LoadDiagram* pic_AircraftBackground;
  QLabel *Label15, *lbl_maxfuel;
  QLabel *lbl_ZoneA, *lbl_ZoneB, *lbl_ZoneE, *lbl_ZoneC, *lbl_ZoneD;
  QLabel *Label5, *lbl_dow, *Label6, *lbl_paxcrew, *Label1, *lbl_maxallow;
  QLabel *Label13, *lbl_zfw, *Label14, *lbl_MAC, *Label11, *lbl_Gross;
  QLabel* lbl_Version;
  QComboBox* lst_Model;
  QCheckBox *chk_Resolution, *Check2;
  QLabel *Label7, *Label4, *Label3;
  LargeButton *btn_Reset, *btn_Save, *btn_Exit, *btn_Cargo;
  SmallButton *btn_Empty, *btn_Random, *btn_Full, *btn_Minus, *btn_Plus;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Recolour();
  void SetUpButtons();
  void HoldDragged(int index, int y);
  void ResolutionClicked();

  LoadState& s_;
  clsTransForm shape_;
  FormDrag* drag_ = nullptr;
  QCursor moveCursor_{Qt::SizeAllCursor};
  QPixmap picture_;
};

}  // namespace setupdesk::ui
