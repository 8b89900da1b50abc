// The stand-in's settings dialog: a folder dialog choosing the folder of
// recorded JV-Data that the stand-in serves.
#include <QApplication>
#include <QFileDialog>

#include "common/ui/formregistry.h"
#include "jvlink/standin.h"

namespace {

std::optional<std::filesystem::path> ChooseJvDataFolder(const std::filesystem::path& current) {
  QString dir = QFileDialog::getExistingDirectory(
      QApplication::activeWindow(), m8::ui::Q("JV-Dataのフォルダ"), m8::ui::Q(current.string()));
  if (dir.isEmpty()) return std::nullopt;
  return std::filesystem::path(dir.toStdString());
}

[[maybe_unused]] const bool registered = [] {
  m8::jv::SetJvDataFolderChooser(ChooseJvDataFolder);
  return true;
}();

}  // namespace
