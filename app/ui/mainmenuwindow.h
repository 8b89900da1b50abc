// The main menu window MZLF1THISWEEKNQX. It owns the menu's core (the
// handlers, StartUp) and a QtHost; every button calls its core handler.
#pragma once

#include <QIcon>
#include <QWidget>
#include <memory>

#include "app/mainmenu.h"
#include "app/ui/qthost.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace m8::ui {

class PictureBox;

inline constexpr const char* kMainMenuCaption =
    "MIZOLA8QX グラフ　今週予想    Ver.2025.8.31 (2014.1.1-2025.1130　BASE)";

class MainMenuWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainMenuWindow(QWidget* parent = nullptr);
  ~MainMenuWindow() override;

  MainMenu& Core() { return *menu_; }
  QtHost& Host() { return *host_; }

  // The load event of the menu.
  void RunStartUp();

  QLineEdit* StatusBoxWidget(StatusBox box) const;
  QLabel* Label1() const { return label1_; }
  QRadioButton* Option1() const { return option1_; }

  // The menu's natural size, within the free area of its screen.
  QSize NaturalSize() const;
  // The program's icon, drawn from the menu's picture.
  static QIcon ProgramIcon();

 private:
  QPushButton* AddButton(const char* name, const char* caption, void (MainMenu::*handler)());
  // Runs one handler (the step lock disables the step buttons meanwhile);
  // Option1 goes into the core before and comes back from it after.
  void Run(void (MainMenu::*handler)());
  void SyncOption1FromCore();

  std::unique_ptr<QtHost> host_;
  std::unique_ptr<MainMenu> menu_;
  QLineEdit* text_[7] = {};
  QLabel* label1_ = nullptr;
  QRadioButton* option1_ = nullptr;
  PictureBox* picture1_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QList<QPushButton*> buttons_;
};

}  // namespace m8::ui
