#pragma once

#include "app/ui/screens/search/librarysearch.h"

#include <QtQml/qqml.h>

// The library search's C++ as QML types. The composition root keeps the one search (App.search).
namespace bw::qmltypes {

struct LibrarySearchForeign
{
    Q_GADGET
    QML_FOREIGN(bw::LibrarySearch)
    QML_NAMED_ELEMENT(LibrarySearch)
    QML_UNCREATABLE("The composition root makes the one library search; QML reads it as App.search.")
};

struct SearchResultsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SearchResultsModel)
    QML_NAMED_ELEMENT(SearchResultsModel)
    QML_UNCREATABLE("The library search makes its results.")
};

struct SearchQueryForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SearchQuery)
    QML_NAMED_ELEMENT(SearchQuery)
    QML_UNCREATABLE("The library search holds the one query.")
};

} // namespace bw::qmltypes
