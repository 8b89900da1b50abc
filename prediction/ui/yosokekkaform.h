// The prediction-and-result window. Its race view (what a picked race shows)
// belongs to a higher layer, which installs itself here: given the new
// window and its race list List1, the installer lays out the window and
// reacts to the list. Without an installer the window shows the list alone.
#pragma once

#include <functional>
#include <memory>

class QListWidget;
class QWidget;

namespace m8 {
class UiHost;
class YosoKekkaForm;
}  // namespace m8

namespace m8::ui {

using RaceViewInstaller =
    std::function<void(QWidget* window, QListWidget* list1, std::shared_ptr<YosoKekkaForm> form, UiHost& host)>;

// Sets (or, with an empty function, removes) the installer.
void SetRaceViewInstaller(RaceViewInstaller installer);

}  // namespace m8::ui
