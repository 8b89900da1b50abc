/*
 * Maps form names to window factories and builds a model's window with the factory registered
 * under the model's form name.
 */
#include "common/ui/formregistry.h"

#include <map>

namespace m8::ui {
namespace {
std::map<std::string, FormFactory>& Registry() {
  static std::map<std::string, FormFactory> r;
  return r;
}
}  // namespace

bool RegisterForm(const std::string& formName, FormFactory factory) {
  // A second registration under one name replaces the first.
  Registry()[formName] = std::move(factory);
  return true;
}

QWidget* CreateForm(const std::shared_ptr<FormModel>& model, UiHost& host) {
  if (!model) return nullptr;
  auto it = Registry().find(model->FormName());
  if (it == Registry().end()) return nullptr;
  return it->second(model, host);
}

}  // namespace m8::ui
