// mizola8: the desktop program. Its data folder is its own folder; it opens
// the main menu and runs its load event.
#include <QApplication>

#include "app/ui/japanesedates.h"
#include "app/ui/mainmenuwindow.h"
#include "common/datapath.h"
#include "common/ui/windowsetup.h"

int main(int argc, char** argv) {
  m8::ui::UseJapaneseDates();
  QApplication app(argc, argv);
  app.setApplicationName("mizola8");
  // Standard dialogs and buttons in Japanese; every window gets the icon.
  m8::ui::InstallJapaneseQtTexts(app);
  app.setWindowIcon(m8::ui::MainMenuWindow::ProgramIcon());
  m8::SetDataPath(m8::ProgramFolder());

  m8::ui::MainMenuWindow menu;
  // The load event runs before the window shows, as the menu's messages
  // come before it.
  menu.RunStartUp();
  if (menu.Host().QuitRequested()) return 0;
  menu.show();
  // The forms are child windows of the menu: closing the menu closes it
  // alone, and the program ends when its last window has closed.
  app.setQuitOnLastWindowClosed(false);
  m8::ui::CallWhenLastWindowCloses(app, [] { QCoreApplication::quit(); });
  return app.exec();
}
