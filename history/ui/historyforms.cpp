// The Qt windows of the history views: the past results view
// KakoSeisekiQX, the long-shot list TekichuListQX and the past-runs view
// Kakoso. The work runs in the core models; these only draw them.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "common/ui/formregistry.h"
#include "common/ui/gridview.h"
#include "common/ui/windowsetup.h"
#include "history/kakoseiseki.h"
#include "history/kakoso.h"
#include "history/tekichulist.h"
#include "history/ui/gridmodel.h"

namespace m8::hist::ui {
namespace {

using m8::ui::Q;

// Keeps the model alive as long as the window.
template <class T>
void Keep(QWidget* w, std::shared_ptr<T> model) {
  auto* keep = new std::shared_ptr<T>(std::move(model));
  QObject::connect(w, &QObject::destroyed, [keep]() { delete keep; });
}

QWidget* NewWindow(const char* name, const char* caption) {
  auto* w = new QWidget;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setObjectName(name);
  w->setWindowTitle(Q(caption));
  return w;
}

// The window at its designed size, or wider and taller where its content
// needs more, within the screen; it scrolls where the screen is smaller.
void FitWindow(QWidget* w, QWidget* content, int widthTwips, int heightTwips) {
  m8::ui::FitWithinScreen(w, content, QSize(Px(widthTwips), Px(heightTwips)).expandedTo(content->minimumSizeHint()));
}

// A grid of a few rows shows all of them; the window scrolls instead.
void ShowAllRows(QTableView* view) { view->setMinimumHeight(FullHeight(view)); }

QPlainTextEdit* NewText(QWidget* parent, const char* name) {
  auto* t = new QPlainTextEdit(parent);
  t->setObjectName(name);
  t->setReadOnly(true);
  return t;
}

void Refresh(QTableView* view, const GridSource* source) {
  static_cast<GridModel*>(view->model())->Refresh();
  ApplyGridSizes(view, source);
}

// A tab page whose controls are made when it is first shown (its tab
// picked): the window opens with the controls of its current tabs only.
class PageMaker : public QObject {
 public:
  PageMaker(QWidget* page, std::function<void(QWidget*)> make) : QObject(page), page_(page), make_(std::move(make)) {
    page->installEventFilter(this);
  }
  // Makes the page's controls now, once.
  void Make() {
    if (!make_) return;
    const auto make = std::move(make_);
    make_ = nullptr;
    page_->removeEventFilter(this);
    // Made whole into a holder, then put into the page (a control made in a
    // shown page would show only at the next turn of the event loop).
    auto* holder = new QWidget;
    make(holder);
    page_->layout()->addWidget(holder);
    if (page_->isVisible()) {
      holder->show();
      page_->layout()->activate();
    }
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) Make();
    return false;
  }

 private:
  QWidget* page_;
  std::function<void(QWidget*)> make_;
};

PageMaker* NewPage(QTabWidget* tabs, const QString& label, std::function<void(QWidget*)> make) {
  auto* page = new QWidget;
  (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
  tabs->addTab(page, label);
  return new PageMaker(page, std::move(make));
}

QWidget* KakoSeisekiWindow(const std::shared_ptr<KakoSeisekiForm>& form) {
  auto* w = NewWindow(KakoSeisekiForm::kFormName, KakoSeisekiForm::kCaption);
  auto* content = new QWidget;
  auto* layout = new QHBoxLayout(content);
  auto* list = new m8::ui::ListView(content);
  list->setObjectName("List1");
  for (const auto& t : form->ListTexts()) list->addItem(Q(t));
  // Wide enough for its longest day with the scroll bar beside it.
  list->setFixedWidth(std::max(Px(3135), list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                             list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)));
  layout->addWidget(list);

  const DayView* v = &form->View();
  auto* tabs = new QTabWidget(content);
  tabs->setObjectName("SSTab1");
  layout->addWidget(tabs, 1);

  // The pages' content is made when a page is first shown, so that the
  // window opens with the controls of its current tabs only; a picked day
  // refreshes what has been made, a page made later shows the picked day.
  struct Made {
    std::vector<std::pair<QTableView*, const GridSource*>> grids;
    QPlainTextEdit* text1 = nullptr;
    std::vector<std::pair<int, QPlainTextEdit*>> titles;
  };
  auto made = std::make_shared<Made>();
  auto grid = [made](QWidget* parent, const GridSource* g, const char* name) {
    QTableView* view = NewGridView(parent, g, name);
    made->grids.emplace_back(view, g);
    return view;
  };

  NewPage(tabs, Q("的中状況"), [grid, v](QWidget* page) {
    (new QVBoxLayout(page))->addWidget(grid(page, &v->kakoSeiFG, "KakoSeiFG"));
  });

  NewPage(tabs, Q("的中率・回収率"), [grid, made, v](QWidget* page) {
    auto* pageLayout = new QVBoxLayout(page);
    QTableView* tekiKai = grid(page, &v->tekiKaiFG, "TekiKaiFG");
    ShowAllRows(tekiKai);
    pageLayout->addWidget(tekiKai, 1);
    made->text1 = NewText(page, "Text1");
    made->text1->setPlainText(Q(v->text1));
    pageLayout->addWidget(made->text1, 1);
  });

  auto* tab3 = new QWidget;
  auto* inner = new QTabWidget(tab3);
  inner->setObjectName("SSTab2");
  // All twelve tabs in one row, none behind scroll arrows.
  inner->setUsesScrollButtons(false);
  inner->setElideMode(Qt::ElideNone);
  (new QVBoxLayout(tab3))->addWidget(inner);
  for (int i = 0; i < 12; ++i) {
    NewPage(inner, QString::number(i + 1) + Q("　R"), [grid, made, v, i](QWidget* page) {
      auto* pl = new QVBoxLayout(page);
      auto* title = NewText(page, "Text2");
      title->setFixedHeight(Px(1455));
      title->setPlainText(Q(v->tabs[i].title));
      made->titles.emplace_back(i, title);
      pl->addWidget(title);
      pl->addWidget(grid(page, &v->tabs[i].raceFG, "RACEFG"), 3);
      QTableView* tk = grid(page, &v->tabs[i].tkFG, "TKFG");
      ShowAllRows(tk);
      pl->addWidget(tk, 1);
    });
  }
  inner->setCurrentIndex(11);
  tabs->addTab(tab3, Q("レース詳細"));

  PageMaker* tanFuku = NewPage(tabs, Q("単複的中状況"), [grid, v](QWidget* page) {
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(grid(page, &v->tanFukuFG, "TanFukuFG"), 3);
    QTableView* tfTekiKai = grid(page, &v->tfTekiKaiFG, "TFTekiKaiFG");
    ShowAllRows(tfTekiKai);
    pageLayout->addWidget(tfTekiKai, 1);
  });
  // The page the window opens with is made before the window is sized.
  tabs->setCurrentIndex(3);
  tanFuku->Make();
  FitWindow(w, content, 12855, 12375);

  QObject::connect(list, &QListWidget::itemClicked, w, [form, list, made](QListWidgetItem* item) {
    form->ShowKaisaiDayResults(list->row(item));
    for (const auto& [view, source] : made->grids) Refresh(view, source);
    if (made->text1) made->text1->setPlainText(Q(form->View().text1));
    for (const auto& [i, title] : made->titles) title->setPlainText(Q(form->View().tabs[i].title));
  });
  Keep(w, form);
  return w;
}

QWidget* TekichuListWindow(const std::shared_ptr<TekichuListForm>& form) {
  auto* w = NewWindow(TekichuListForm::kFormName, TekichuListForm::kCaption);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->addWidget(NewGridView(content, &form->Grid(), "tekichuFG"), 1);
  auto* label = new QLabel(Q(TekichuListForm::kLabel1), content);
  label->setObjectName("Label1");
  label->setWordWrap(true);
  layout->addWidget(label);
  FitWindow(w, content, 11910, 11565);
  Keep(w, form);
  return w;
}

QWidget* KakosoWindow(const std::shared_ptr<KakosoForm>& form) {
  auto* w = NewWindow(KakosoForm::kFormName, KakosoForm::kCaption);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  auto* close = new QPushButton(Q(KakosoForm::kButton), content);
  close->setObjectName("Command1");
  QObject::connect(close, &QPushButton::clicked, w, &QWidget::close);
  layout->addWidget(close);
  layout->addWidget(NewGridView(content, &form->Grid(), "EXFG1"), 1);
  FitWindow(w, content, 14100, 10050);
  Keep(w, form);
  return w;
}

template <class T>
m8::ui::FormFactory Factory(QWidget* (*make)(const std::shared_ptr<T>&)) {
  return [make](std::shared_ptr<FormModel> model, UiHost&) -> QWidget* {
    auto form = std::dynamic_pointer_cast<T>(model);
    return form ? make(form) : nullptr;
  };
}

const bool registered = m8::ui::RegisterForm(KakoSeisekiForm::kFormName, Factory(&KakoSeisekiWindow)) &&
                        m8::ui::RegisterForm(TekichuListForm::kFormName, Factory(&TekichuListWindow)) &&
                        m8::ui::RegisterForm(KakosoForm::kFormName, Factory(&KakosoWindow));

}  // namespace
}  // namespace m8::hist::ui
