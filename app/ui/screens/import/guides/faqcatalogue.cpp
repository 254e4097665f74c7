/*
 * Builds the how-tos and questions from the texts of one language, finds a how-to by its id and
 * tests entries against a search query. Both lists are made anew by each call and hold finished
 * strings, so another language needs another build. A question may name a how-to by its id, which
 * howTo() looks up in the built list; the ids in the two build functions therefore have to change
 * together. The match functions choose which texts are searched and leave the comparison itself to
 * guidetext::holds.
 */
#include "app/ui/screens/import/guides/faqcatalogue.h"

#include "app/l10n/applocalizations.h"
#include "app/ui/screens/import/guides/importguidecatalogue.h"

namespace bw {

namespace {

// Makes one step and keeps the lists below short. The icon comes first here but third in FaqStep,
// whose braces follow the order of its fields. Title and description are neighbours of the same
// type, as are fileName and what, so a swapped pair still compiles. The strings are taken by value
// and moved on.
FaqStep faqStep(const char *icon, QString title, QString description, const char *fileName, const char *what, std::optional<QString> tip = std::nullopt)
{
    return FaqStep {
        std::move(title), std::move(description), QString::fromUtf8(icon), FaqAsset { QString::fromUtf8(fileName), QString::fromUtf8(what) }, std::move(tip)
    };
}

} // namespace

namespace FaqCatalogue {

// The order of the appends is the order of the list. Ids, icons, file names and picture
// descriptions are literals and stay the same in each language; titles, subtitles, step texts and
// tips come from l10n. Ids must be unique, since howTo() stops at the first match.
QList<FaqHowTo> buildHowTos(const AppLocalizations &l10n)
{
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    QList<FaqHowTo> howTos;
    // Text methods and picture names count along with the steps: the fourth step takes
    // faqPantryStep4Title() and pantry_4.jpg. A step put in the middle shifts the numbers of those
    // after it. The icon and the number below it appear again in the question that names "pantry",
    // so the two entries look alike only while both places agree.
    howTos.append(FaqHowTo { s("pantry"),
        s("kitchen_rounded"),
        0xFF7CB342,
        l10n.faqPantryTitle(),
        l10n.faqPantrySubtitle(),
        {
            faqStep("keyboard_control", l10n.faqPantryStep1Title(), l10n.faqPantryStep1Desc(), "pantry_1.jpg", "More tab with Kitchen circled"),
            faqStep("add", l10n.faqPantryStep2Title(), l10n.faqPantryStep2Desc(), "pantry_2.jpg", "Pantry add field circled"),
            faqStep("playlist_add", l10n.faqPantryStep3Title(), l10n.faqPantryStep3Desc(), "pantry_3.jpg", "Common ingredients lists"),
            faqStep("push_pin_outlined",
                l10n.faqPantryStep4Title(),
                l10n.faqPantryStep4Desc(),
                "pantry_4.jpg",
                "On hand now list with pin and snowflake circled",
                l10n.faqPantryStep4Tip()),
            faqStep("delete_sweep_outlined", l10n.faqPantryStep5Title(), l10n.faqPantryStep5Desc(), "pantry_5.jpg", "Clear all with Yes and No"),
            faqStep("schedule", l10n.faqPantryStep6Title(), l10n.faqPantryStep6Desc(), "pantry_6.jpg", "Still have these? card"),
            faqStep("restaurant_menu", l10n.faqPantryStep7Title(), l10n.faqPantryStep7Desc(), "pantry_7.jpg", "What can I make? results"),
        } });
    // No question in buildQuestions() names this id or "community-cookbooks", so a change to
    // either needs no change there.
    howTos.append(FaqHowTo { s("plan-and-shop"),
        s("calendar_month_rounded"),
        0xFF5C6BC0,
        l10n.faqPlanTitle(),
        l10n.faqPlanSubtitle(),
        {
            faqStep("calendar_month", l10n.faqPlanStep1Title(), l10n.faqPlanStep1Desc(), "plan_1.jpg", "Planner with Add meal circled"),
            faqStep("group", l10n.faqPlanStep2Title(), l10n.faqPlanStep2Desc(), "plan_2.jpg", "Meal type and number of people"),
            faqStep("view_week", l10n.faqPlanStep3Title(), l10n.faqPlanStep3Desc(), "plan_3.jpg", "Planned dinner with servings"),
            faqStep("shopping_cart",
                l10n.faqPlanStep4Title(),
                l10n.faqPlanStep4Desc(),
                "plan_4.jpg",
                "Groceries with pantry items unticked",
                l10n.faqPlanStep4Tip()),
            faqStep("check_circle_outline", l10n.faqPlanStep5Title(), l10n.faqPlanStep5Desc(), "plan_5.jpg", "Shopping list by aisle"),
            faqStep("kitchen", l10n.faqPlanStep6Title(), l10n.faqPlanStep6Desc(), "plan_6.jpg", "Put away above the ticked items"),
            faqStep("playlist_remove", l10n.faqPlanStep7Title(), l10n.faqPlanStep7Desc(), "plan_7.jpg", "Put away message with Remove from list"),
        } });
    // A tip is the last argument of its step. Steps without one hold std::nullopt, which tells "no
    // tip" apart from an empty text.
    howTos.append(FaqHowTo { s("community-cookbooks"),
        s("public_rounded"),
        0xFF26A69A,
        l10n.faqCommTitle(),
        l10n.faqCommSubtitle(),
        {
            faqStep("people_outline", l10n.faqCommStep1Title(), l10n.faqCommStep1Desc(), "comm_1.jpg", "Community with Cookbooks circled"),
            faqStep("download", l10n.faqCommStep2Title(), l10n.faqCommStep2Desc(), "comm_2.jpg", "Cookbook with Download all circled", l10n.faqCommStep2Tip()),
            faqStep("create_new_folder_outlined", l10n.faqCommStep3Title(), l10n.faqCommStep3Desc(), "comm_3.jpg", "New or existing cookbook"),
            faqStep("visibility_outlined", l10n.faqCommStep4Title(), l10n.faqCommStep4Desc(), "comm_4.jpg", "Recipe preview"),
            faqStep("publish", l10n.faqCommStep5Title(), l10n.faqCommStep5Desc(), "comm_5.jpg", "Publish circled"),
        } });
    // The sublinked recipes how-to takes the first step's title and description from here, and the
    // titles of steps 5 and 6, so new wording for those has to fit both guides.
    howTos.append(FaqHowTo { s("add-headers"),
        s("view_agenda_outlined"),
        0xFF2196F3,
        l10n.faqAddHeadersTitle(),
        l10n.faqAddHeadersSubtitle(),
        {
            faqStep("edit", l10n.faqAddHeadersStep1Title(), l10n.faqAddHeadersStep1Desc(), "add_headers_1.jpg", "Recipe view with edit icon circled"),
            faqStep("add", l10n.faqAddHeadersStep2Title(), l10n.faqAddHeadersStep2Desc(), "add_headers_2.jpg", "Add header button circled"),
            faqStep("more_vert", l10n.faqAddHeadersStep3Title(), l10n.faqAddHeadersStep3Desc(), "add_headers_3.jpg", "Three dots menu circled"),
            faqStep("sort",
                l10n.faqAddHeadersStep4Title(),
                l10n.faqAddHeadersStep4Desc(),
                "add_headers_4.jpg",
                "Sort order with drag handle",
                l10n.faqAddHeadersStep4Tip()),
            faqStep("save", l10n.faqAddHeadersStep5Title(), l10n.faqAddHeadersStep5Desc(), "add_headers_5.jpg", "Save button circled"),
            faqStep("check_circle", l10n.faqAddHeadersStep6Title(), l10n.faqAddHeadersStep6Desc(), "add_headers_6.jpg", "Final result with headers"),
        } });
    // Opening the editor and the closing titles read as in the headers how-to, so they share its texts.
    howTos.append(FaqHowTo { s("add-sublinked-recipes"),
        s("link"),
        0xFF4CAF50,
        l10n.faqAddSublinkedTitle(),
        l10n.faqAddSublinkedSubtitle(),
        {
            faqStep("edit", l10n.faqAddHeadersStep1Title(), l10n.faqAddHeadersStep1Desc(), "add_sublinked_recipe_1.jpg", "Edit icon circled"),
            faqStep("more_vert", l10n.faqAddSublinkedStep2Title(), l10n.faqAddSublinkedStep2Desc(), "add_sublinked_recipe_2.jpg", "Three dots circled"),
            faqStep("link", l10n.faqAddSublinkedStep3Title(), l10n.faqAddSublinkedStep3Desc(), "add_sublinked_recipe_3.jpg", "Link recipe option circled"),
            faqStep("link", l10n.faqAddSublinkedStep4Title(), l10n.faqAddSublinkedStep4Desc(), "add_sublinked_recipe_4.jpg", "Link icon next to recipe"),
            faqStep("save", l10n.faqAddHeadersStep5Title(), l10n.faqAddSublinkedStep5Desc(), "add_sublinked_recipe_5.jpg", "Save icon circled"),
            faqStep("check_circle",
                l10n.faqAddHeadersStep6Title(),
                l10n.faqAddSublinkedStep6Desc(),
                "add_sublinked_recipe_6.jpg",
                "Final result with linked recipe"),
        } });
    // The picture descriptions are not part of the search: "match rate" finds this how-to only if
    // its title, subtitle, a step's title or description, or a tip holds the words too.
    howTos.append(FaqHowTo { s("macro-calculator"),
        s("local_fire_department_outlined"),
        0xFFFF5722,
        l10n.faqMacroCalcTitle(),
        l10n.faqMacroCalcSubtitle(),
        {
            faqStep("restaurant_menu", l10n.faqMacroCalcStep1Title(), l10n.faqMacroCalcStep1Desc(), "macro_calc_1.jpg", "Recipe view screen"),
            faqStep(
                "touch_app", l10n.faqMacroCalcStep2Title(), l10n.faqMacroCalcStep2Desc(), "macro_calc_2.jpg", "Empty nutrition section at bottom of recipe"),
            faqStep("calculate",
                l10n.faqMacroCalcStep3Title(),
                l10n.faqMacroCalcStep3Desc(),
                "macro_calc_3.jpg",
                "Calculator showing match rate, calories, and macros"),
            faqStep("edit_note", l10n.faqMacroCalcStep4Title(), l10n.faqMacroCalcStep4Desc(), "macro_calc_4.jpg", "Enter Manually screen for editing values"),
            faqStep("list_alt",
                l10n.faqMacroCalcStep5Title(),
                l10n.faqMacroCalcStep5Desc(),
                "macro_calc_5.jpg",
                "Ingredient matches showing USDA foods and sublinked recipes",
                l10n.faqMacroCalcStep5Tip()),
            faqStep("search", l10n.faqMacroCalcStep6Title(), l10n.faqMacroCalcStep6Desc(), "macro_calc_6.jpg", "USDA food database search screen"),
            faqStep("link", l10n.faqMacroCalcStep7Title(), l10n.faqMacroCalcStep7Desc(), "macro_calc_7.jpg", "Linked recipe nutrition detail screen"),
            faqStep("check_circle",
                l10n.faqMacroCalcStep8Title(),
                l10n.faqMacroCalcStep8Desc(),
                "macro_calc_8.jpg",
                "Nutrition widget showing saved data on recipe"),
            faqStep("settings", l10n.faqMacroCalcStep9Title(), l10n.faqMacroCalcStep9Desc(), "macro_calc_9.jpg", "Nutrition display settings screen"),
        } });
    return howTos;
}

QList<FaqQuestion> buildQuestions(const AppLocalizations &l10n)
{
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    // The last field is the id of the how-to that goes with the question, spelled exactly as in
    // buildHowTos(), because a misspelt id compiles and howTo() then finds nothing. The failed
    // import and device transfer questions have no how-to and hold std::nullopt.
    return {
        FaqQuestion { s("kitchen_rounded"), 0xFF7CB342, l10n.faqPantryQTitle(), l10n.faqPantryQSubtitle(), l10n.faqPantryQAnswer(), s("pantry") },
        FaqQuestion { s("view_agenda_outlined"),
            0xFF2196F3,
            l10n.faqWhatAreHeadersTitle(),
            l10n.faqWhatAreHeadersSubtitle(),
            l10n.faqWhatAreHeadersAnswer(),
            s("add-headers") },
        FaqQuestion { s("link"),
            0xFF4CAF50,
            l10n.faqWhatAreSublinkedTitle(),
            l10n.faqWhatAreSublinkedSubtitle(),
            l10n.faqWhatAreSublinkedAnswer(),
            s("add-sublinked-recipes") },
        FaqQuestion { s("local_fire_department_outlined"),
            0xFFFF5722,
            l10n.faqWhatIsMacroCalcTitle(),
            l10n.faqWhatIsMacroCalcSubtitle(),
            l10n.faqWhatIsMacroCalcAnswer(),
            s("macro-calculator") },
        FaqQuestion { s("error_outline"), 0xFFFF9800, l10n.faqImportFailedTitle(), l10n.faqImportFailedSubtitle(), l10n.faqImportFailedAnswer(), std::nullopt },
        FaqQuestion {
            s("phone_android"), 0xFF795548, l10n.faqDeviceTransferTitle(), l10n.faqDeviceTransferSubtitle(), l10n.faqDeviceTransferAnswer(), std::nullopt },
    };
}

// Walks the list from the front and returns a copy, so the result stays valid after the list is
// gone. "add-headers" passes three entries of the built list and returns the fourth. The whole id
// must match, including case: "Pantry" does not find "pantry". An unknown id or an empty list
// gives std::nullopt.
std::optional<FaqHowTo> howTo(const QList<FaqHowTo> &howTos, QStringView id)
{
    for (const FaqHowTo &each : howTos) {
        if (each.id == id) {
            return each;
        }
    }
    return std::nullopt;
}

// Each text is tested by itself with the whole query, and one hit is enough. The title and
// subtitle come first, so the steps are walked only when neither matches. The id, icons and file
// names are left out.
bool howToMatchesQuery(const FaqHowTo &howTo, QStringView query)
{
    if (guidetext::holds(howTo.title, query) || guidetext::holds(howTo.subtitle, query)) {
        return true;
    }
    for (const FaqStep &each : howTo.steps) {
        // The tip's presence is tested before it is read, since a step without one has no text to
        // dereference.
        if (guidetext::holds(each.title, query) || guidetext::holds(each.description, query) || (each.tip && guidetext::holds(*each.tip, query))) {
            return true;
        }
    }
    return false;
}

// The same one-hit rule for a question's three texts. The how-to it names is not searched with it,
// so a query found only in that guide's steps does not bring up the question.
bool questionMatchesQuery(const FaqQuestion &question, QStringView query)
{
    return guidetext::holds(question.title, query) || guidetext::holds(question.subtitle, query) || guidetext::holds(question.answer, query);
}

} // namespace FaqCatalogue

} // namespace bw
