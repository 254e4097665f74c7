#pragma once

#include "app/l10n/catalogue.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>

namespace bw {

// Gives a view model another catalogue to show: what the old one tells the model is let go, the new
// one's languageChanged runs retext, and retext runs once now, as the texts changed. The catalogue the
// model already follows changes nothing. retext is a member function or signal of the model, or any
// other callable without arguments.
template<typename Followed, typename Model, typename Retext>
void followCatalogue(QPointer<Followed> &followed, std::type_identity_t<Followed> *catalogue, Model *model, Retext retext)
{
    static_assert(std::is_base_of_v<Catalogue, std::remove_const_t<Followed>>);
    if (catalogue == followed) {
        return;
    }
    if (followed) {
        QObject::disconnect(followed.data(), nullptr, model, nullptr);
    }
    followed = catalogue;
    if (followed) {
        QObject::connect(followed.data(), &Catalogue::languageChanged, model, retext);
    }
    if constexpr (std::is_member_function_pointer_v<Retext>) {
        std::invoke(retext, model);
    } else {
        retext();
    }
}

} // namespace bw
