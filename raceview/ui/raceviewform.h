// The race view on the prediction-and-result window: the summary box Text1,
// the button "買い目", the tab strip SSTab1 with its seven pages, grids and
// chart, driven by the window's race list. Installed into the prediction
// window by a static registrar of this library.
#pragma once

#include <memory>

class QListWidget;
class QWidget;

namespace m8 {
class UiHost;
}

namespace m8::rv {
class RaceView;
}

namespace m8::rv::ui {

// Lays out the window around its race list and shows the race view's
// controls; selections in the list fill the view.
void InstallRaceView(QWidget* window, QListWidget* list1, std::shared_ptr<RaceView> view, UiHost& host);

// The race view behind a window that has one (nullptr otherwise).
std::shared_ptr<RaceView> RaceViewOf(QWidget* window);

}  // namespace m8::rv::ui
