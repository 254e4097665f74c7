#pragma once

#include "app/providers/observablestate.h"

#include <QStringList>

namespace bw {

class AppDatabase;

// The foods recently ticked off any shopping list, newest first, at most 40 (the quick-add chips of the
// pantry choose among them): the distinct foods of the 150 checked items changed last, as
// pantry::recentlyBoughtNames reads them. Followed from its construction on; published again only when
// the names change, not for every tick that leaves them as they were. A failed read makes the state an
// error until the next change of the items reads them again. The database must outlive the state.
class RecentlyBoughtState final : public ObservableState<QStringList>
{
public:
    static constexpr qsizetype limit = 40;

    explicit RecentlyBoughtState(AppDatabase &database, QObject *parent = nullptr);
};

} // namespace bw
