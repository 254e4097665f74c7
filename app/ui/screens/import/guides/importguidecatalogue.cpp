/*
 * Builds the import guides as plain data in one language and searches them. buildCategories() puts
 * them together through small helpers: step() and pictured() make the steps, guide() wraps them,
 * and programSteps() lays out the pattern shared by the recipe programs. A caller runs the typed
 * text through normalizedQuery() once and hands the result to guideMatchesQuery() or search(),
 * which then lower only the guide texts. Nothing is cached here, so a change of language needs a
 * new build, and a search sees only the language the guides were built in.
 */
#include "app/ui/screens/import/guides/importguidecatalogue.h"

#include "app/l10n/applocalizations.h"

#include <QLocale>

namespace bw {

namespace guidetext {

namespace {

// Lists the blanks itself because QChar::isSpace(), which QString::trimmed() relies on, says no to
// U+FEFF, the byte order mark. Such a mark pasted in front of a word would stay in the query and
// keep it from matching. The zero-width space U+200B is not listed and therefore stays.
bool isTrimmedSpace(char16_t c)
{
    switch (c) {
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        // The two unbroken runs: tab to carriage return, and the typographic spaces U+2000 to
        // U+200A. Every blank accepted here fits in one UTF-16 unit, so testing single units is
        // enough and no surrogate pair is ever split.
        return (c >= 0x0009 && c <= 0x000D) || (c >= 0x2000 && c <= 0x200A);
    }
}

} // namespace

// Moves two bounds inwards and copies what lies between them; blanks inside the text stay. For "
// Pie " the size is 6, start stops at 2 and end at 5, so sliced(2, 3) gives "Pie".
QString trimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmedSpace(text[start].unicode())) {
        ++start;
    }
    // Stops at start, not at 0. In a text of blanks only, the first loop has already brought start
    // up to end, so this one does not run and sliced() gets a length of zero, never a negative
    // one.
    while (end > start && isTrimmedSpace(text[end - 1].unicode())) {
        --end;
    }
    return text.sliced(start, end - start).toString();
}

// Both sides of a comparison go through this one function, the query in normalizedQuery() and the
// guide text in holds(). Lowering them by different rules would make letters with special mappings
// miss each other. QString::toLower does not depend on the system's locale, so a search gives the
// same result everywhere.
QString lowered(QStringView text)
{
    // QString::toLower applies the full mappings, so "İ" becomes two characters as it should.
    return text.toString().toLower();
}

// Lowers only the text, so the query must have been lowered by the caller: "paprika" is found in
// "Paprika 3", while "Paprika" would not be. An empty query is contained in every text and yields
// true.
bool holds(QStringView text, QStringView loweredQuery)
{
    return lowered(text).contains(loweredQuery);
}

} // namespace guidetext

namespace {

// Takes the icon first, as the guide tables below read, while GuideStep begins with the title.
GuideStep step(QString icon, QString title, QString description, std::optional<QString> tip = std::nullopt)
{
    // Filled by position, and three neighbouring members are strings: reordering them in GuideStep
    // would still compile and show texts in the wrong place. The first std::nullopt is the
    // picture, which pictured() fills in afterwards.
    return GuideStep { std::move(title), std::move(description), std::move(icon), std::nullopt, std::move(tip) };
}

// A step() with a screenshot added. The file name and its description are plain literals and not
// l10n texts, so the description stays in English whatever language the guide is in. Both are
// const char pointers, so swapping them in a call would compile unnoticed.
GuideStep pictured(QString icon, QString title, QString description, const char *fileName, const char *what, std::optional<QString> tip = std::nullopt)
{
    GuideStep made = step(std::move(icon), std::move(title), std::move(description), std::move(tip));
    // The description goes before the file name here, the reverse of the parameter order.
    made.asset = GuideStepAsset { GuideAssetType::Screenshot, QString::fromUtf8(what), QString::fromUtf8(fileName) };
    return made;
}

// Puts one guide together from ready texts. The tag is the only optional part; std::nullopt leaves
// the guide without one.
ImportGuide guide(const char *id,
    QString icon,
    QRgb color,
    QString title,
    QString subtitle,
    std::optional<QString> tag,
    QString difficulty,
    QString time,
    QList<GuideStep> steps)
{
    // Used twice below, as the guide's first member and again just before the steps, so both hold
    // the same text. It is copied there and must not be moved, or the second use could find it
    // empty.
    const QString slug = QString::fromUtf8(id);
    return ImportGuide {
        slug, std::move(icon), color, std::move(title), std::move(subtitle), std::move(tag), std::move(difficulty), std::move(time), slug, std::move(steps)
    };
}

// The recipe programs' guides share one pattern: open the program, export, pick the file in this app,
// review. Meal-Master and Cooklang files need no export, so their second step is already the pick.
struct ProgramSteps
{
    // The tables below fill this struct by position, so the order of the members is part of their
    // meaning. A new member has to be added to every table, or the texts after it shift by one.
    QString openIcon;
    QString openTitle;
    QString openDescription;
    // Decides whether there is an export step at all. When it is set, exportDescription must be
    // set too, because programSteps() dereferences both after testing only this one.
    std::optional<QString> exportTitle;
    std::optional<QString> exportDescription;
    // Belongs to the export step if there is one and otherwise moves to the pick step, so a tip
    // given here is shown exactly once in either case.
    std::optional<QString> exportTip;
    // The pick step's description; the pick step carries the tip when there is no export step.
    QString pickDescription;
    // Goes under the shared "review" title of the closing step, which programSteps() supplies.
    QString lastDescription;
};

// Gives four steps for a program with an export and three for one without. The icons and titles of
// the pick and review steps are the same for every program; only their descriptions come from p.
QList<GuideStep> programSteps(const AppLocalizations &l10n, ProgramSteps p)
{
    QList<GuideStep> steps;
    steps.append(step(p.openIcon, p.openTitle, p.openDescription));
    // Stays empty when an export step is made, since that step then carries the tip and the pick
    // step must not repeat it.
    std::optional<QString> pickTip;
    if (p.exportTitle) {
        // Dereferencing exportDescription is valid only because each table below that gives an
        // export title gives a description as well.
        steps.append(step(QStringLiteral("file_download"), *p.exportTitle, *p.exportDescription, p.exportTip));
    } else {
        pickTip = p.exportTip;
    }
    // The pick step is added in both cases, which makes it the third step after an export and the
    // second without one.
    steps.append(step(QStringLiteral("file_open"), l10n.importGuideOpenInApp(), p.pickDescription, pickTip));
    steps.append(step(QStringLiteral("check_circle_outline"), l10n.importGuideReviewImport(), p.lastDescription));
    return steps;
}

} // namespace

namespace ImportGuideCatalogue {

// The order of the categories, and of the guides appended to each, is the order in the returned
// list and also the order of search() results. Every text is fetched from l10n during this call,
// so the result does not follow a later change of language. Ids, icon names, colors and screenshot
// names are the same in every language.
QList<GuideCategory> buildCategories(const AppLocalizations &l10n)
{
    // The difficulty and time labels are fetched once and shared by the guides. They are finished
    // texts in the current language, so code that needs to tell guides apart should go by id and
    // not compare these.
    const QString easy = l10n.importGuideDifficultyEasy();
    const QString medium = l10n.importGuideDifficultyMedium();
    const QString sec15 = l10n.importGuideTime15Sec();
    const QString sec30 = l10n.importGuideTime30Sec();
    const QString min1 = l10n.importGuideTime1Min();
    const QString min2to5 = l10n.importGuideTime2To5Min();
    // Decodes the literals as UTF-8, the same way guide() and pictured() treat their const char
    // arguments.
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    // These two names serve as the opening icon of most programs below: settings for those whose
    // export starts in an app, web for those reached through a browser.
    const QString settings = s("settings");
    const QString web = s("language");

    // Each category starts with an empty guide list and is filled by the appends that follow.
    // Every color in this function is written as 0xAARRGGBB with a leading FF for full opacity;
    // without it the alpha would be zero.
    GuideCategory ai { l10n.importGuideCategoryAi(), s("auto_awesome"), {} };
    ai.guides.append(guide("ai",
        s("auto_awesome"),
        0xFF7C3AED,
        l10n.importGuideAiTitle(),
        l10n.importGuideAiSubtitle(),
        l10n.importGuideTagNew(),
        easy,
        min1,
        {
            pictured(s("add_circle_outline"),
                l10n.importGuideAiStep1Title(),
                l10n.importGuideAiStep1Desc(),
                "ai_import.jpg",
                "Home > Add Recipe > Import > AI button highlighted"),
            pictured(s("content_copy"), l10n.importGuideAiStep2Title(), l10n.importGuideAiStep2Desc(), "ai_copy_prompt.jpg", "Copy prompt button highlighted"),
            pictured(s("smart_toy"),
                l10n.importGuideAiStep3Title(),
                l10n.importGuideAiStep3Desc(),
                "ai_copy_output.jpg",
                "AI response with JSON recipe, copy button visible"),
            pictured(s("content_paste"),
                l10n.importGuideAiStep4Title(),
                l10n.importGuideAiStep4Desc(),
                "ai_paste_output.jpg",
                "Paste button and preview button in Brindlewick"),
            pictured(s("check_circle_outline"),
                l10n.importGuideAiStep5Title(),
                l10n.importGuideAiStep5Desc(),
                "ai_import_preview.jpg",
                "Import preview showing parsed AI recipe ready to save"),
        }));

    // The guides for shared posts reuse pictures: "import_preview.jpg" closes all four of them and
    // the website guide as well, and "final_share.jpg" appears in the first two and the website
    // guide. Replacing one of these files changes every guide that names it.
    GuideCategory social { l10n.importGuideCategorySocial(), s("share_rounded"), {} };
    social.guides.append(guide("instagram",
        s("camera_alt_rounded"),
        0xFFE1306C,
        l10n.importGuideInstagramTitle(),
        l10n.importGuideInstagramSubtitle(),
        l10n.importGuideTagPopular(),
        easy,
        sec30,
        {
            pictured(s("search"),
                l10n.importGuideInstagramStep1Title(),
                l10n.importGuideInstagramStep1Desc(),
                "ig_recipe_reel.jpg",
                "Instagram Reel showing a recipe video"),
            pictured(
                s("send"), l10n.importGuideInstagramStep2Title(), l10n.importGuideInstagramStep2Desc(), "ig_share_buton.jpg", "Instagram share button circled"),
            pictured(s("apps"),
                l10n.importGuideInstagramStep3Title(),
                l10n.importGuideInstagramStep3Desc(),
                "ig_share_sheet.jpg",
                "Share sheet with app options",
                l10n.importGuideInstagramStep3Tip()),
            pictured(s("keyboard_control"),
                l10n.importGuideInstagramStep4Title(),
                l10n.importGuideInstagramStep4Desc(),
                "final_share.jpg",
                "Full app list with Brindlewick circled"),
            pictured(s("check_circle_outline"),
                l10n.importGuideInstagramStep5Title(),
                l10n.importGuideInstagramStep5Desc(),
                "import_preview.jpg",
                "Import preview showing recipe ready to import"),
        }));
    // Differs from the guide before it in the way the recipe leaves the app: here a link is copied
    // from the share menu, so the tip sits on the copy step. Both carry the same tag text.
    social.guides.append(guide("tiktok",
        s("music_note_rounded"),
        0xFF000000,
        l10n.importGuideTiktokTitle(),
        l10n.importGuideTiktokSubtitle(),
        l10n.importGuideTagPopular(),
        easy,
        sec30,
        {
            pictured(s("search"),
                l10n.importGuideTiktokStep1Title(),
                l10n.importGuideTiktokStep1Desc(),
                "tt_recipe_video.jpg",
                "TikTok recipe video with share arrow visible"),
            pictured(s("arrow_forward"),
                l10n.importGuideTiktokStep2Title(),
                l10n.importGuideTiktokStep2Desc(),
                "tt_share_arrow.jpg",
                "TikTok share arrow highlighted"),
            pictured(s("link"),
                l10n.importGuideTiktokStep3Title(),
                l10n.importGuideTiktokStep3Desc(),
                "tt_copy_link.jpg",
                "TikTok share menu with Copy Link",
                l10n.importGuideTiktokStep3Tip()),
            pictured(s("keyboard_control"),
                l10n.importGuideTiktokStep4Title(),
                l10n.importGuideTiktokStep4Desc(),
                "final_share.jpg",
                "Full app list with Brindlewick circled"),
            pictured(s("check_circle_outline"),
                l10n.importGuideTiktokStep5Title(),
                l10n.importGuideTiktokStep5Desc(),
                "import_preview.jpg",
                "Import preview showing recipe ready to import"),
        }));
    // Four steps instead of five: after the link is copied the guide goes straight to the import
    // preview, without the "final_share.jpg" step. std::nullopt in the tag's place means no tag.
    social.guides.append(guide("youtube",
        s("play_circle_fill"),
        0xFFFF0000,
        l10n.importGuideYoutubeTitle(),
        l10n.importGuideYoutubeSubtitle(),
        std::nullopt,
        easy,
        sec30,
        {
            pictured(s("ondemand_video"),
                l10n.importGuideYoutubeStep1Title(),
                l10n.importGuideYoutubeStep1Desc(),
                "yt_recipe_video.jpg",
                "YouTube recipe video with share button visible"),
            pictured(
                s("share"), l10n.importGuideYoutubeStep2Title(), l10n.importGuideYoutubeStep2Desc(), "yt_share_button.jpg", "YouTube share button highlighted"),
            pictured(s("content_copy"),
                l10n.importGuideYoutubeStep3Title(),
                l10n.importGuideYoutubeStep3Desc(),
                "yt_copy_link.jpg",
                "YouTube share options with Copy Link",
                l10n.importGuideYoutubeStep3Tip()),
            pictured(s("check_circle_outline"),
                l10n.importGuideYoutubeStep4Title(),
                l10n.importGuideYoutubeStep4Desc(),
                "import_preview.jpg",
                "Import preview showing recipe ready to import"),
        }));
    // The tip belongs to the source link step, as the recipe lies behind that link and not in the
    // pin. The argument after the English picture description is the tip, so it has to stay last
    // in the call.
    social.guides.append(guide("pinterest",
        s("push_pin_rounded"),
        0xFFE60023,
        l10n.importGuidePinterestTitle(),
        l10n.importGuidePinterestSubtitle(),
        std::nullopt,
        easy,
        sec30,
        {
            pictured(s("open_in_new"),
                l10n.importGuidePinterestStep1Title(),
                l10n.importGuidePinterestStep1Desc(),
                "pin_recipe_pin.jpg",
                "Pinterest pin showing a recipe"),
            pictured(s("link"),
                l10n.importGuidePinterestStep2Title(),
                l10n.importGuidePinterestStep2Desc(),
                "pin_source_link.jpg",
                "Pinterest source link highlighted",
                l10n.importGuidePinterestStep2Tip()),
            pictured(s("share"),
                l10n.importGuidePinterestStep3Title(),
                l10n.importGuidePinterestStep3Desc(),
                "pin_share_via.jpg",
                "Share via dialog with Brindlewick option"),
            pictured(s("check_circle_outline"),
                l10n.importGuidePinterestStep4Title(),
                l10n.importGuidePinterestStep4Desc(),
                "import_preview.jpg",
                "Import preview showing recipe ready to import"),
        }));

    // The only guide with the 15 second label. Its tip hangs on the closing step, unlike in the
    // guides above, where a middle step carries it.
    GuideCategory websites { l10n.importGuideCategoryWebsites(), s("language_rounded"), {} };
    websites.guides.append(guide("website",
        s("link_rounded"),
        0xFF2196F3,
        l10n.importGuideWebsiteTitle(),
        l10n.importGuideWebsiteSubtitle(),
        l10n.importGuideTagEasiest(),
        easy,
        sec15,
        {
            pictured(
                s("travel_explore"), l10n.importGuideWebsiteStep1Title(), l10n.importGuideWebsiteStep1Desc(), "web_recipe_page.jpg", "Recipe website page"),
            pictured(s("content_copy"), l10n.importGuideWebsiteStep2Title(), l10n.importGuideWebsiteStep2Desc(), "web_copy_url.jpg", "Copy URL from browser"),
            pictured(s("keyboard_control"),
                l10n.importGuideWebsiteStep3Title(),
                l10n.importGuideWebsiteStep3Desc(),
                "web_more_button.jpg",
                "Browser More button to share"),
            pictured(s("apps"),
                l10n.importGuideWebsiteStep4Title(),
                l10n.importGuideWebsiteStep4Desc(),
                "final_share.jpg",
                "Full app list with Brindlewick circled"),
            pictured(s("check_circle_outline"),
                l10n.importGuideWebsiteStep5Title(),
                l10n.importGuideWebsiteStep5Desc(),
                "import_preview.jpg",
                "Import preview showing recipe ready to import",
                l10n.importGuideWebsiteStep5Tip()),
        }));

    // Three guides share this category, one each for a picture, a document and pasted text, so a
    // picture taken for one of them does not serve the others: the screenshot names here start
    // with "photo_" or "text_".
    GuideCategory photos { l10n.importGuideCategoryPhotos(), s("photo_library_rounded"), {} };
    // Carries two tips, on the first and the last step. Tips belong to single steps, so a guide
    // may have several, and guideMatchesQuery() looks at each of them.
    photos.guides.append(guide("photo",
        s("camera_alt_outlined"),
        0xFF9C27B0,
        l10n.importGuidePhotoTitle(),
        l10n.importGuidePhotoSubtitle(),
        std::nullopt,
        easy,
        sec30,
        {
            pictured(s("camera_alt"),
                l10n.importGuidePhotoStep1Title(),
                l10n.importGuidePhotoStep1Desc(),
                "photo_capture.jpg",
                "Camera capturing a recipe from a cookbook",
                l10n.importGuidePhotoStep1Tip()),
            pictured(s("add_photo_alternate"),
                l10n.importGuidePhotoStep2Title(),
                l10n.importGuidePhotoStep2Desc(),
                "photo_select.jpg",
                "Photo picker showing gallery and camera options"),
            pictured(s("photo_library"),
                l10n.importGuidePhotoStep3Title(),
                l10n.importGuidePhotoStep3Desc(),
                "photo_select_image.jpg",
                "Selecting an image from gallery"),
            pictured(s("edit_note"),
                l10n.importGuidePhotoStep4Title(),
                l10n.importGuidePhotoStep4Desc(),
                "photo_review.jpg",
                "Import preview from photo scan",
                l10n.importGuidePhotoStep4Tip()),
        }));
    // Made with step() and not pictured(), so the asset of these steps stays std::nullopt. Code
    // that shows a guide must therefore test the asset before using it; the recipe programs and
    // the device transfer guide below are the same in this.
    photos.guides.append(guide("pdf",
        s("picture_as_pdf_outlined"),
        0xFFFF5722,
        l10n.importGuidePdfTitle(),
        l10n.importGuidePdfSubtitle(),
        std::nullopt,
        easy,
        sec30,
        {
            step(s("description"), l10n.importGuidePdfStep1Title(), l10n.importGuidePdfStep1Desc()),
            step(s("file_open"), l10n.importGuidePdfStep2Title(), l10n.importGuidePdfStep2Desc()),
            step(s("checklist"), l10n.importGuidePdfStep3Title(), l10n.importGuidePdfStep3Desc()),
            step(s("check_circle_outline"), l10n.importGuidePdfStep4Title(), l10n.importGuidePdfStep4Desc()),
        }));
    // Ends on its own "text_import_preview.jpg" and does not share the general preview picture, so
    // a change to that picture leaves this guide as it is.
    photos.guides.append(guide("text",
        s("text_snippet_outlined"),
        0xFF607D8B,
        l10n.importGuideTextTitle(),
        l10n.importGuideTextSubtitle(),
        std::nullopt,
        easy,
        sec30,
        {
            pictured(s("content_copy"),
                l10n.importGuideTextStep1Title(),
                l10n.importGuideTextStep1Desc(),
                "text_copy_source.jpg",
                "Copying recipe text from a message or email"),
            pictured(s("add_circle_outline"),
                l10n.importGuideTextStep2Title(),
                l10n.importGuideTextStep2Desc(),
                "text_add_menu.jpg",
                "Add recipe menu with From Text option"),
            pictured(s("content_paste"),
                l10n.importGuideTextStep3Title(),
                l10n.importGuideTextStep3Desc(),
                "text_paste_field.jpg",
                "Text paste field with recipe text",
                l10n.importGuideTextStep3Tip()),
            pictured(s("check_circle_outline"),
                l10n.importGuideTextStep4Title(),
                l10n.importGuideTextStep4Desc(),
                "text_import_preview.jpg",
                "Import preview from pasted text"),
        }));

    // The largest category: a general guide first, then one guide for each supported program, and
    // the transfer between devices last. The general guide comes first so that it also heads the
    // search results of this category.
    GuideCategory apps { l10n.importGuideCategoryOtherApps(), s("swap_horiz_rounded"), {} };
    // Has pictures and its own texts for all steps, so it is built with guide() directly. The
    // program guides after it take their pick and review titles from programSteps().
    apps.guides.append(guide("other-apps",
        s("apps_rounded"),
        0xFF4CAF50,
        l10n.importGuideOtherAppsTitle(),
        l10n.importGuideOtherAppsSubtitle(),
        std::nullopt,
        medium,
        min2to5,
        {
            pictured(s("file_download"),
                l10n.importGuideOtherAppsStep1Title(),
                l10n.importGuideOtherAppsStep1Desc(),
                "other_export.jpg",
                "Export screen from a recipe app",
                l10n.importGuideOtherAppsStep1Tip()),
            pictured(s("cloud_download"),
                l10n.importGuideOtherAppsStep2Title(),
                l10n.importGuideOtherAppsStep2Desc(),
                "other_file_ready.jpg",
                "Downloaded recipe export file"),
            pictured(
                s("file_open"), l10n.importGuideOtherAppsStep3Title(), l10n.importGuideOtherAppsStep3Desc(), "other_import.jpg", "Brindlewick import screen"),
            pictured(s("check_circle_outline"),
                l10n.importGuideOtherAppsStep4Title(),
                l10n.importGuideOtherAppsStep4Desc(),
                "other_import_preview.jpg",
                "Import preview showing recipes from another app"),
        }));

    // Spares the program guides what they have in common: no pictures, the steps of
    // programSteps(), and the easy label, which is why there is no difficulty parameter. The name
    // becomes the title as it stands, in every language. The lambda captures by reference and may
    // only be used inside this function, while l10n, s and easy still exist.
    const auto program
        = [&](const char *id, const char *icon, QRgb color, const char *name, QString subtitle, std::optional<QString> tag, QString time, ProgramSteps steps) {
              return guide(id, s(icon), color, s(name), std::move(subtitle), std::move(tag), easy, std::move(time), programSteps(l10n, std::move(steps)));
          };
    // Sets an untranslated program name into a translated sentence, so word order is left to each
    // language. pickFile does the same with a file ending or a format name.
    const auto openApp = [&](const char *name) { return l10n.importGuideOpenApp(s(name)); };
    const auto pickFile = [&](const char *kind) { return l10n.importGuidePickFile(s(kind)); };

    // The braces fill ProgramSteps in order: opening icon, title and description, then export
    // title, description and tip, then the pick and the closing description. An export title is
    // given here, so the guide gets four steps with the tip on the second. The title says "Paprika
    // 3" while the opening step uses the shorter "Paprika"; a search for "paprika 3" is answered
    // by the title.
    apps.guides.append(program("paprika",
        "local_fire_department",
        0xFFE64A19,
        "Paprika 3",
        l10n.importGuidePaprikaSubtitle(),
        l10n.importGuidePopularTag(),
        min1,
        { settings,
            openApp("Paprika"),
            l10n.importGuidePaprikaStep1(),
            l10n.importGuidePaprikaStep2Title(),
            l10n.importGuidePaprikaStep2(),
            l10n.importGuidePaprikaStep2Tip(),
            pickFile(".paprikarecipes"),
            l10n.importGuidePaprikaStep4() }));
    // The export title is the general "export recipes" text shared with several programs below, so
    // rewording it in the catalogue changes all of those guides.
    apps.guides.append(program("mela",
        "restaurant_menu",
        0xFFFF6F00,
        "Mela",
        l10n.importGuideMelaSubtitle(),
        std::nullopt,
        min1,
        { settings,
            openApp("Mela"),
            l10n.importGuideOpenSettings(s("Mela")),
            l10n.importGuideExportRecipes(),
            l10n.importGuideMelaStep2(),
            l10n.importGuideMelaStep2Tip(),
            pickFile(".melarecipes"),
            l10n.importGuideMelaStep4() }));
    // std::nullopt in the sixth place means no tip. It has to be written out, because leaving it
    // away would push the pick description into the tip's place.
    apps.guides.append(program("crouton",
        "bakery_dining",
        0xFF8D6E63,
        "Crouton",
        l10n.importGuideCroutonSubtitle(),
        std::nullopt,
        min1,
        { settings,
            openApp("Crouton"),
            l10n.importGuideOpenSettings(s("Crouton")),
            l10n.importGuideCroutonStep2Title(),
            l10n.importGuideCroutonStep2(),
            std::nullopt,
            pickFile(".crumb"),
            l10n.importGuideCroutonStep4() }));
    // The pick description is a text of its own and not pickFile(), the one program guide here for
    // which that is so. Its tag comes from importGuidePopularTag(), as with the first program,
    // while the social guides use importGuideTagPopular(); the two texts are translated
    // separately.
    apps.guides.append(program("recipe-keeper",
        "menu_book",
        0xFF43A047,
        "Recipe Keeper",
        l10n.importGuideRecipeKeeperSubtitle(),
        l10n.importGuidePopularTag(),
        min2to5,
        { settings,
            openApp("Recipe Keeper"),
            l10n.importGuideRecipeKeeperStep1(),
            l10n.importGuideExportAs(s("ZIP")),
            l10n.importGuideRecipeKeeperStep2(),
            l10n.importGuideRecipeKeeperStep2Tip(),
            l10n.importGuideRecipeKeeperStep3(),
            l10n.importGuideRecipeKeeperStep4() }));
    // Opens with a site address in place of an app name, since this export starts in the browser.
    // The address is also searchable, being part of the step's title.
    apps.guides.append(program("copy-me-that",
        "content_copy",
        0xFF1976D2,
        "CopyMeThat",
        l10n.importGuideCopyMeThatSubtitle(),
        std::nullopt,
        min2to5,
        { web,
            l10n.importGuideGoToSite(s("copymethat.com")),
            l10n.importGuideCopyMeThatStep1(),
            l10n.importGuideExportRecipes(),
            l10n.importGuideCopyMeThatStep2(),
            std::nullopt,
            pickFile(".html"),
            l10n.importGuideCopyMeThatStep4() }));
    // Uses the web icon but still the "open app" title. Its pick description names a format,
    // "JSON", where others name a file ending; pickFile accepts either, as it only inserts the
    // word.
    apps.guides.append(program("mealie",
        "dinner_dining",
        0xFF00897B,
        "Mealie",
        l10n.importGuideMealieSubtitle(),
        std::nullopt,
        min2to5,
        { web,
            openApp("Mealie"),
            l10n.importGuideLogIn(s("Mealie")),
            l10n.importGuideExportRecipes(),
            l10n.importGuideMealieStep2(),
            l10n.importGuideMealieStep2Tip(),
            pickFile("JSON"),
            l10n.importGuideMealieStep4() }));
    apps.guides.append(program("tandoor",
        "outdoor_grill",
        0xFFD84315,
        "Tandoor",
        l10n.importGuideTandoorSubtitle(),
        std::nullopt,
        min2to5,
        { web,
            openApp("Tandoor"),
            l10n.importGuideLogIn(s("Tandoor")),
            l10n.importGuideExportRecipes(),
            l10n.importGuideTandoorStep2(),
            std::nullopt,
            pickFile("JSON"),
            l10n.importGuideTandoorStep4() }));
    // The title holds a second name in brackets, so a search for "my cookbook" finds this guide
    // too, whereas the steps speak only of the short name.
    apps.guides.append(program("cookmate",
        "menu_book_rounded",
        0xFF5C6BC0,
        "Cookmate (My CookBook)",
        l10n.importGuideCookmateSubtitle(),
        std::nullopt,
        min1,
        { settings,
            openApp("Cookmate"),
            l10n.importGuideCookmateStep1(),
            l10n.importGuideExportAs(s("MCB")),
            l10n.importGuideCookmateStep2(),
            std::nullopt,
            pickFile(".mcb"),
            l10n.importGuideCookmateStep4() }));
    apps.guides.append(program("plan-to-eat",
        "calendar_today",
        0xFF7CB342,
        "Plan to Eat",
        l10n.importGuidePlanToEatSubtitle(),
        std::nullopt,
        min2to5,
        { web,
            l10n.importGuideGoToSite(s("plantoeat.com")),
            l10n.importGuidePlanToEatStep1(),
            l10n.importGuideExportAs(s("CSV")),
            l10n.importGuidePlanToEatStep2(),
            std::nullopt,
            pickFile(".csv"),
            l10n.importGuidePlanToEatStep4() }));
    // Brings its own opening icon in place of settings or web; the first member of the braces is
    // free for each program.
    apps.guides.append(program("mastercook",
        "restaurant",
        0xFF6D4C41,
        "MasterCook",
        l10n.importGuideMasterCookSubtitle(),
        std::nullopt,
        min1,
        { s("checklist"),
            openApp("MasterCook"),
            l10n.importGuideMasterCookStep1(),
            l10n.importGuideExportAs(s("MXP")),
            l10n.importGuideMasterCookStep2(),
            std::nullopt,
            pickFile(".mxp"),
            l10n.importGuideMasterCookStep4() }));
    // Both export members are std::nullopt, so programSteps() makes three steps: open, pick,
    // review. The tip given in the sixth place then appears on the pick step. Setting only the
    // export title here would dereference an empty description.
    apps.guides.append(program("meal-master",
        "food_bank",
        0xFF455A64,
        "Meal-Master",
        l10n.importGuideMealMasterSubtitle(),
        std::nullopt,
        min1,
        { s("folder_open"),
            l10n.importGuideMealMasterStep1Title(),
            l10n.importGuideMealMasterStep1(),
            std::nullopt,
            std::nullopt,
            l10n.importGuideMealMasterStep2Tip(),
            pickFile(".mmf"),
            l10n.importGuideMealMasterStep3() }));
    // Built like the guide before it, with three steps and the tip on the pick step. Both export
    // members have to be empty together.
    apps.guides.append(program("cooklang",
        "code",
        0xFF78909C,
        "Cooklang",
        l10n.importGuideCooklangSubtitle(),
        std::nullopt,
        min1,
        { s("folder_open"),
            l10n.importGuideCooklangStep1Title(),
            l10n.importGuideCooklangStep1(),
            std::nullopt,
            std::nullopt,
            l10n.importGuideCooklangStep2Tip(),
            pickFile(".cook"),
            l10n.importGuideCooklangStep3() }));
    apps.guides.append(program("living-cookbook",
        "book",
        0xFF8E24AA,
        "Living Cookbook",
        l10n.importGuideLivingCookbookSubtitle(),
        std::nullopt,
        min1,
        { settings,
            openApp("Living Cookbook"),
            l10n.importGuideLivingCookbookStep1(),
            l10n.importGuideExportAs(s("FDX")),
            l10n.importGuideLivingCookbookStep2(),
            std::nullopt,
            pickFile(".fdx"),
            l10n.importGuideLivingCookbookStep4() }));
    // Kept in a variable and not appended directly, because program() always sets the easy label
    // and this guide needs another one.
    ImportGuide samsung = program("samsung-food",
        "phone_android_rounded",
        0xFF1565C0,
        "Samsung Food / Whisk",
        l10n.importGuideSamsungFoodSubtitle(),
        std::nullopt,
        min2to5,
        { settings,
            l10n.importGuideSamsungFoodStep1Title(),
            l10n.importGuideSamsungFoodStep1(),
            l10n.importGuideSamsungFoodStep2Title(),
            l10n.importGuideSamsungFoodStep2(),
            l10n.importGuideSamsungFoodStep2Tip(),
            pickFile("JSON"),
            l10n.importGuideSamsungFoodStep4() });
    // Has to happen before the guide is moved into the list; afterwards samsung no longer holds
    // it, and a change would not reach the category.
    samsung.difficulty = medium;
    apps.guides.append(std::move(samsung));
    // Does not follow the program pattern, as its steps pick no export file, so it is built from
    // plain steps with texts of their own.
    apps.guides.append(guide("device-transfer",
        s("phone_android"),
        0xFF795548,
        l10n.importGuideDeviceTransferTitle(),
        l10n.importGuideDeviceTransferSubtitle(),
        std::nullopt,
        easy,
        min1,
        {
            step(s("phone_android"), l10n.importGuideDeviceTransferStep1Title(), l10n.importGuideDeviceTransferStep1Desc()),
            step(s("pin"), l10n.importGuideDeviceTransferStep2Title(), l10n.importGuideDeviceTransferStep2Desc()),
            step(s("input"), l10n.importGuideDeviceTransferStep3Title(), l10n.importGuideDeviceTransferStep3Desc()),
            step(s("check_circle"),
                l10n.importGuideDeviceTransferStep4Title(),
                l10n.importGuideDeviceTransferStep4Desc(),
                l10n.importGuideDeviceTransferStep4Tip()),
        }));

    // The order of this list is what a reader of the categories sees and what search() walks
    // through. The locals are not used again, so they can be moved from.
    return { std::move(ai), std::move(social), std::move(websites), std::move(photos), std::move(apps) };
}

// Trims first, then lowers; blanks between words stay, so "  Paprika 3 " becomes "paprika 3". Text
// of blanks only becomes empty, which FaqModel takes as no search at all. The result is what the
// matching functions expect.
QString normalizedQuery(QStringView typed)
{
    return guidetext::lowered(guidetext::trimmed(typed));
}

// The query must come from normalizedQuery(). It has to appear as one unbroken piece within a
// single text: words spread over the title and a step do not match together. The tag, difficulty,
// time, id and screenshot description are not looked at. An empty query matches every guide, as
// the title already contains it.
bool guideMatchesQuery(const ImportGuide &guide, QStringView query)
{
    if (guidetext::holds(guide.title, query) || guidetext::holds(guide.subtitle, query)) {
        return true;
    }
    for (const GuideStep &each : guide.steps) {
        // The tip is tested for presence before it is dereferenced; steps without one are common,
        // and the order of this condition matters.
        if (guidetext::holds(each.title, query) || guidetext::holds(each.description, query) || (each.tip && guidetext::holds(*each.tip, query))) {
            return true;
        }
    }
    return false;
}

// Flattens the categories into one list in their own order, without ranking by where the query was
// found. Each guide is visited once and so appears at most once for each place it has in the
// categories. Category titles are not searched, and an empty query returns all guides.
QList<ImportGuide> search(const QList<GuideCategory> &categories, QStringView query)
{
    QList<ImportGuide> found;
    for (const GuideCategory &category : categories) {
        for (const ImportGuide &each : category.guides) {
            if (guideMatchesQuery(each, query)) {
                found.append(each);
            }
        }
    }
    return found;
}

} // namespace ImportGuideCatalogue

} // namespace bw
