// Qt windows for the core's form models.
//
// Each subsystem's ui/ folder registers a factory per form name with a
// static registrar (ui libraries are object libraries, so the registrars are
// always linked):
//
//   static const bool registered = m8::ui::RegisterForm(
//       "KOUZOUTAIQX", [](std::shared_ptr<m8::FormModel> m, m8::UiHost& host) -> QWidget* { ... });
//
// The main window's host calls CreateForm for every ShowForm / ShowModal.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "common/uihost.h"

namespace m8::ui {

using FormFactory = std::function<QWidget*(std::shared_ptr<FormModel>, UiHost&)>;

bool RegisterForm(const std::string& formName, FormFactory factory);

// A new window for the model, or nullptr when no factory is registered.
QWidget* CreateForm(const std::shared_ptr<FormModel>& model, UiHost& host);

// Texts of the core are UTF-8; field bytes are CP932 (use m8::ToUtf8 first).
inline QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())); }

}  // namespace m8::ui
