#pragma once

#include "app/models/countedlistmodel.h"
#include "app/models/keyedlistmodel.h"
#include "app/models/typedrowsmodel.h"
#include "app/platform/haptics.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/guidestipstore.h"
#include "app/ui/widgets/pulltorefresh.h"
#include "app/ui/widgets/quickfiledialogs.h"

#include <QtQml/qqml.h>

// The core types of the shared controls that QML names.
namespace bw::qmltypes {

// The base of the list models that publish rebuilt lists by key (the screens' and VariantRowsModel), so
// that QML knows them as list models.
struct KeyedListModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::KeyedListModel)
    QML_ANONYMOUS
};

// The base of the keyed list models whose count QML reads (the home's lists, the pantry's matches, the
// shopping settings' lists, the nutrition review's facts and the ingredient edit dialog's foods).
struct CountedListModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CountedListModel)
    QML_ANONYMOUS
};

// The base of the list models of typed rows (the planner's and the shopping screen's).
struct TypedRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::TypedRowsModel)
    QML_ANONYMOUS
};

struct AppSnackbarForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AppSnackbar)
    QML_NAMED_ELEMENT(AppSnackbar)
    QML_UNCREATABLE("The composition root keeps the one banner queue; QML reaches it as App.snackbar.")
};

struct SnackbarBannerForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SnackbarBanner)
    QML_NAMED_ELEMENT(SnackbarBanner)
    QML_UNCREATABLE("Banners are made by App.snackbar.")
};

struct PullToRefreshForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PullToRefresh)
    QML_NAMED_ELEMENT(PullToRefresh)
    QML_UNCREATABLE("The composition root keeps the one pull-to-refresh; QML reaches it as App.pullToRefresh.")
};

struct QuickFileDialogsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::QuickFileDialogs)
    QML_NAMED_ELEMENT(QuickFileDialogs)
    QML_UNCREATABLE("The composition root keeps the program's own file dialogs; QML reaches them as App.fileDialogs.")
};

struct HapticsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::Haptics)
    QML_NAMED_ELEMENT(Haptics)
    QML_UNCREATABLE("The composition root keeps the haptics; QML reaches them as App.haptics.")
};

struct GuidesTipStoreForeign
{
    Q_GADGET
    QML_FOREIGN(bw::GuidesTipStore)
    QML_NAMED_ELEMENT(GuidesTipStore)
    QML_UNCREATABLE("The composition root keeps the guides tip's preference; QML reaches it as App.guidesTip.")
};

} // namespace bw::qmltypes
