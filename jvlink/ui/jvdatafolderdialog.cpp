// The stand-in's settings dialog: a folder dialog choosing the folder of
// recorded JV-Data that the stand-in serves.
#include <QApplication>
#include <QFileDialog>
#include <system_error>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/ui/formregistry.h"
#include "jvlink/standin.h"

namespace {

namespace fs = std::filesystem;

// A folder inside the data folder is kept relative to it, so that the data
// folder can move with its JV-Data; any other folder stays as chosen.
fs::path RelativeToDataFolder(const fs::path& chosen) {
  std::error_code ec;
  const fs::path data = fs::weakly_canonical(m8::DataPath(), ec);
  if (ec) return chosen;
  const fs::path full = fs::weakly_canonical(chosen, ec);
  if (ec) return chosen;
  const fs::path rel = full.lexically_relative(data);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return chosen;
  return rel;
}

std::optional<fs::path> ChooseJvDataFolder(const fs::path& current) {
  // The dialog's own event loop serves the program's while it is open.
  const m8::EventLoop::NestedLoop dialogLoop;
  QString dir = QFileDialog::getExistingDirectory(
      QApplication::activeWindow(), m8::ui::Q("JV-Dataのフォルダ"), m8::ui::Q(current.string()));
  if (dir.isEmpty()) return std::nullopt;
  return RelativeToDataFolder(fs::path(dir.toStdString()));
}

[[maybe_unused]] const bool registered = [] {
  m8::jv::SetJvDataFolderChooser(ChooseJvDataFolder);
  return true;
}();

}  // namespace
