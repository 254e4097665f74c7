#pragma once

#include "app/models/keyedlistmodel.h"
#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/detail/communitydetailrules.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;

// A publication's recipe list as rows in their sub-recipe order (communityRecipeRows), each with what
// its card shows. A new publication or a change of the selection goes through the keyed list diff, so
// the cards of recipes that stay keep their place and their photos. Delegates read "recipe" (the
// CommunityRecipe), "position", "depth", "indent", "usedIn", "hasChildren", "selected", "title",
// "caption" (empty: no second line), "rating" (0: no stars) and "imagePath".
class CommunityDetailRowsModel : public KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        RecipeRole = Qt::UserRole + 1,
        PositionRole,
        DepthRole,
        IndentRole,
        UsedInRole,
        HasChildrenRole,
        SelectedRole,
        TitleRole,
        CaptionRole,
        RatingRole,
        ImagePathRole,
    };

    using KeyedListModel::KeyedListModel;

    // The rows of the publication's recipes, the positions in selected ticked; texts from the catalogue.
    void rebuild(const AppLocalizations &catalogue, const std::shared_ptr<const community::CommunityDetail> &detail, const QList<int> &selected);
    // Only the ticks change.
    void setSelected(const QList<int> &selected);
    void clear();

    [[nodiscard]] int count() const
    {
        return int(m_rows.size());
    }
    // The row's line of the list, for tests and the benchmark.
    [[nodiscard]] communitydetail::CommunityRecipeRow rowAt(int row) const;
    [[nodiscard]] QString captionAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Row
    {
        communitydetail::CommunityRecipeRow line;
        QString key;
        QString caption;
        bool selected = false;
        // The publication the row's recipe belongs to; rows of one publication share it.
        std::shared_ptr<const community::CommunityDetail> detail;

        [[nodiscard]] const community::CommunityRecipe &recipe() const
        {
            return detail->recipes.at(line.index);
        }
    };

    void publishRows(QList<Row> rows);

    QList<Row> m_rows;
};

} // namespace bw
