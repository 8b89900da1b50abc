// The Qt windows of the structure form KOUZOUTAIQX, the cancellation form
// CHUSIRIALTIME, the real-time panel MZLP2RIALTIME and the real-time results
// form MZLHRRIALTIME. The work of each runs in its model; these only draw.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "acquire/chusi.h"
#include "acquire/kouzoutai.h"
#include "acquire/realtime_odds.h"
#include "acquire/realtime_results.h"
#include "common/ui/formregistry.h"
#include "common/ui/serveddrawing.h"
#include "common/ui/stepwindow.h"

namespace m8::ui {
namespace {

// Makes an empty top-level window named after its form and deleted when closed. Its vertical
// layout is what AddText1 and AddButton reach through w->layout(), so every window must come from
// here first.
QWidget* NewWindow(const char* name, const std::string& caption) {
  auto* w = new QWidget;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setObjectName(name);
  w->setWindowTitle(Q(caption));
  new QVBoxLayout(w);
  return w;
}

// Text1 is filled once here; later model changes reach it only where the caller pushes them.
QPlainTextEdit* AddText1(QWidget* w, const std::string& text) {
  auto* t = new QPlainTextEdit(w);
  t->setObjectName("Text1");
  t->setReadOnly(true);
  t->setPlainText(Q(text));
  w->layout()->addWidget(t);
  return t;
}

QPushButton* AddButton(QWidget* w, const char* name, const std::string& caption) {
  auto* b = new QPushButton(Q(caption), w);
  b->setObjectName(name);
  w->layout()->addWidget(b);
  return b;
}

// On click, CloseKouzou runs first, then the model's new Text1 is copied into the box, so whatever
// the close leaves there is shown until the window closes.
QWidget* KouzoutaiWindow(const std::shared_ptr<KouzoutaiForm>& model) {
  auto* w = NewWindow(KouzoutaiForm::kFormName, model->Caption());
  auto* text1 = AddText1(w, model->Text1());
  auto* close = AddButton(w, "Command1", "構造体処理終了");
  QObject::connect(close, &QPushButton::clicked, w, [w, text1, model] {
    model->CloseKouzou();
    text1->setPlainText(Q(model->Text1()));
    w->close();
  });
  return w;
}

// Unlike the structure window's fixed caption, this button's caption comes from the model.
QWidget* ChusiWindow(const std::shared_ptr<ChusiForm>& model) {
  auto* w = NewWindow(ChusiForm::kFormName, model->Caption());
  AddText1(w, model->Text1());
  auto* close = AddButton(w, "Command1", model->ButtonText());
  QObject::connect(close, &QPushButton::clicked, w, [w, model] {
    model->CloseChusi();
    w->close();
  });
  return w;
}

// The three buttons pass the host to the model's operations; the host is captured as a raw
// pointer, so it must outlive the window.
QWidget* SokuhoPanelWindow(const std::shared_ptr<SokuhoPanel>& model, UiHost& host) {
  auto* w = NewWindow(SokuhoPanel::kFormName, model->Caption());
  auto* text1 = AddText1(w, model->Text1());
  auto* odds = AddButton(w, "Command1", "Ⅱ　速報オッズ情報");
  auto* results = AddButton(w, "Command2", "Ⅲ　速報着順等情報");
  auto* settings = AddButton(w, "Command3", "設定ODDS");
  // The hook ignores its string and re-reads Text1 through a raw model pointer; capturing the
  // shared_ptr here would make the model hold itself through its own hook.
  model->text1Changed = [changed = DrawServed(w, [text1, raw = model.get()] {
                           text1->setPlainText(Q(raw->Text1()));
                         })->ChangeHook()](const std::string&) { changed(); };
  UiHost* h = &host;
  QObject::connect(odds, &QPushButton::clicked, w, [model, h] { model->FetchSokuhoOdds(*h); });
  QObject::connect(results, &QPushButton::clicked, w, [model, h] { model->RunSokuhoResults(*h); });
  QObject::connect(settings, &QPushButton::clicked, w, [model, h] { model->ShowJVLinkSettings(*h); });
  // Clears the hook as the window dies, so a model kept alive elsewhere no longer draws into the
  // deleted box.
  QObject::connect(w, &QObject::destroyed, [model] { model->text1Changed = nullptr; });
  FollowStepLock(w, model.get(), {odds, results, settings});
  return w;
}

// The label text is read once when the window is built; it is not updated afterwards.
QWidget* SokuhoResultsWindow(const std::shared_ptr<SokuhoResultsForm>& model) {
  auto* w = NewWindow(SokuhoResultsForm::kFormName, model->Caption());
  auto* label = new QLabel(Q(model->Label()), w);
  label->setObjectName("Label1");
  w->layout()->addWidget(label);
  auto* close = AddButton(w, "Command1", model->ButtonText());
  QObject::connect(close, &QPushButton::clicked, w, [w, model] {
    model->CloseSokuhoResults();
    w->close();
  });
  return w;
}

// Wraps a typed builder for the registry: the generic model is cast to M, and a model of another
// type yields null; the host is passed on for builders that need it.
template <typename M, typename Make>
bool Register(const char* name, Make make) {
  return RegisterForm(name, [make](std::shared_ptr<FormModel> m, UiHost& host) -> QWidget* {
    auto model = std::dynamic_pointer_cast<M>(m);
    return model ? make(model, host) : nullptr;
  });
}

// Each registration runs during static initialization; the bool only gives the call a place to
// run.
const bool registeredKouzoutai = Register<KouzoutaiForm>(
    KouzoutaiForm::kFormName, [](const std::shared_ptr<KouzoutaiForm>& m, UiHost&) { return KouzoutaiWindow(m); });
const bool registeredChusi = Register<ChusiForm>(
    ChusiForm::kFormName, [](const std::shared_ptr<ChusiForm>& m, UiHost&) { return ChusiWindow(m); });
const bool registeredSokuhoPanel = Register<SokuhoPanel>(
    SokuhoPanel::kFormName,
    [](const std::shared_ptr<SokuhoPanel>& m, UiHost& host) { return SokuhoPanelWindow(m, host); });
const bool registeredSokuhoResults =
    Register<SokuhoResultsForm>(SokuhoResultsForm::kFormName, [](const std::shared_ptr<SokuhoResultsForm>& m,
                                                                  UiHost&) { return SokuhoResultsWindow(m); });

}  // namespace
}  // namespace m8::ui
