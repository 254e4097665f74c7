/*
 * Keeps nine packs of staples as compile-time text and answers which packs there are, what their
 * items are called in a language, and which English name a word in any of the languages leads to.
 * One table row per pack ties an id to its name and its item array, and lookups by id go straight
 * to that row. Checks at compile time prove the row positions and the number of names per item
 * that those lookups rely on. The way back to English runs through a hash, filled from the same
 * arrays on first use and kept afterwards.
 */
#include "app/data/ingredientpacks.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <span>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The languages of an item's parts, in the order they are written.
constexpr std::array<QStringView, 12> itemLanguages = { u"en", u"de", u"es", u"fr", u"it", u"ja", u"ko", u"nl", u"pl", u"pt", u"ru", u"zh" };

// Parts are taken exactly as they stand between two separators, without trimming, so a blank
// beside "|" would end up in the displayed name and in the lookup key. A name can't contain this
// character itself: it would count as one more part and shift the languages after it.
constexpr QChar itemSeparator = u'|';

// Each item names one staple in the languages of itemLanguages, separated by "|": the English name
// first, in lower case, the others as their language writes them.
// clang-format off
constexpr QStringView bakingItems[] = {
    u"all-purpose flour|Weizenmehl|harina de trigo|farine|farina|小麦粉|밀가루|bloem|mąka pszenna|farinha de trigo|пшеничная мука|面粉",
    u"bread flour|Brotmehl|harina de fuerza|farine à pain|farina per pane|強力粉|강력분|broodmeel|mąka chlebowa|farinha para pão|хлебопекарная мука|高筋面粉",
    u"whole wheat flour|Vollkornmehl|harina integral|farine complète|farina integrale|全粒粉|통밀가루|volkorenmeel|mąka pełnoziarnista|farinha integral|цельнозерновая мука|全麦面粉",
    u"sugar|Zucker|azúcar|sucre|zucchero|砂糖|설탕|suiker|cukier|açúcar|сахар|白糖",
    u"brown sugar|brauner Zucker|azúcar moreno|cassonade|zucchero di canna|ブラウンシュガー|황설탕|bruine suiker|cukier trzcinowy|açúcar mascavo|коричневый сахар|红糖",
    u"powdered sugar|Puderzucker|azúcar glas|sucre glace|zucchero a velo|粉砂糖|슈가파우더|poedersuiker|cukier puder|açúcar de confeiteiro|сахарная пудра|糖粉",
    u"baking soda|Natron|bicarbonato de sodio|bicarbonate de soude|bicarbonato|重曹|베이킹소다|zuiveringszout|soda oczyszczona|bicarbonato de sódio|пищевая сода|小苏打",
    u"baking powder|Backpulver|polvo de hornear|levure chimique|lievito per dolci|ベーキングパウダー|베이킹파우더|bakpoeder|proszek do pieczenia|fermento em pó|разрыхлитель|泡打粉",
    u"yeast|Hefe|levadura|levure de boulanger|lievito di birra|ドライイースト|이스트|gist|drożdże|fermento biológico|дрожжи|酵母",
    u"cornstarch|Speisestärke|maicena|fécule de maïs|amido di mais|コーンスターチ|옥수수 전분|maïzena|skrobia kukurydziana|amido de milho|кукурузный крахмал|玉米淀粉",
    u"vanilla extract|Vanilleextrakt|extracto de vainilla|extrait de vanille|estratto di vaniglia|バニラエッセンス|바닐라 익스트랙|vanille-extract|ekstrakt waniliowy|extrato de baunilha|ванильный экстракт|香草精",
    u"cocoa powder|Kakaopulver|cacao en polvo|cacao en poudre|cacao amaro|ココアパウダー|코코아 파우더|cacaopoeder|kakao|cacau em pó|какао-порошок|可可粉",
    u"chocolate chips|Schokotropfen|chispas de chocolate|pépites de chocolat|gocce di cioccolato|チョコチップ|초코칩|chocoladedruppels|groszki czekoladowe|gotas de chocolate|шоколадные капли|巧克力豆",
    u"honey|Honig|miel|miel|miele|はちみつ|꿀|honing|miód|mel|мёд|蜂蜜",
};

// A short word may belong to a language the reader doesn't expect. "curry" alone leads to "curry
// powder" because it is the Polish part of that item, and "canela" leads to "cinnamon" from both
// the Spanish and the Portuguese part.
constexpr QStringView spicesItems[] = {
    u"salt|Salz|sal|sel|sale|塩|소금|zout|sól|sal|соль|盐",
    u"black pepper|schwarzer Pfeffer|pimienta negra|poivre noir|pepe nero|黒こしょう|후추|zwarte peper|pieprz czarny|pimenta-do-reino|чёрный перец|黑胡椒",
    u"garlic powder|Knoblauchpulver|ajo en polvo|ail en poudre|aglio in polvere|ガーリックパウダー|마늘가루|knoflookpoeder|czosnek granulowany|alho em pó|чесночный порошок|蒜粉",
    u"onion powder|Zwiebelpulver|cebolla en polvo|oignon en poudre|cipolla in polvere|オニオンパウダー|양파가루|uienpoeder|cebula granulowana|cebola em pó|луковый порошок|洋葱粉",
    u"paprika|Paprikapulver|pimentón|paprika|paprika|パプリカパウダー|파프리카 가루|paprikapoeder|papryka słodka|páprica|паприка|红椒粉",
    u"smoked paprika|geräuchertes Paprikapulver|pimentón ahumado|paprika fumé|paprika affumicata|スモークパプリカ|훈제 파프리카 가루|gerookte paprika|papryka wędzona|páprica defumada|копчёная паприка|烟熏红椒粉",
    u"cumin|Kreuzkümmel|comino|cumin|cumino|クミン|커민|komijn|kmin rzymski|cominho|зира|孜然",
    u"chili powder|Chilipulver|chile en polvo|piment en poudre|peperoncino in polvere|チリパウダー|고춧가루|chilipoeder|chili w proszku|pimenta em pó|молотый чили|辣椒粉",
    u"cinnamon|Zimt|canela|cannelle|cannella|シナモン|시나몬|kaneel|cynamon|canela|корица|肉桂粉",
    u"red pepper flakes|Chiliflocken|hojuelas de chile|piment broyé|peperoncino a scaglie|唐辛子フレーク|레드 페퍼 플레이크|chilivlokken|płatki chili|pimenta calabresa|хлопья чили|辣椒碎",
    u"cayenne|Cayennepfeffer|pimienta de cayena|piment de Cayenne|pepe di Cayenna|カイエンペッパー|카옌페퍼|cayennepeper|pieprz cayenne|pimenta-caiena|кайенский перец|卡宴辣椒粉",
    u"nutmeg|Muskatnuss|nuez moscada|noix de muscade|noce moscata|ナツメグ|넛맥|nootmuskaat|gałka muszkatołowa|noz-moscada|мускатный орех|肉豆蔻",
    u"ground ginger|gemahlener Ingwer|jengibre en polvo|gingembre en poudre|zenzero in polvere|ジンジャーパウダー|생강가루|gemberpoeder|imbir mielony|gengibre em pó|молотый имбирь|姜粉",
    u"curry powder|Currypulver|curry en polvo|curry en poudre|curry in polvere|カレー粉|카레 가루|kerriepoeder|curry|curry em pó|карри|咖喱粉",
    u"italian seasoning|italienische Kräuter|hierbas italianas|herbes italiennes|erbe aromatiche miste|イタリアンシーズニング|이탈리안 시즈닝|Italiaanse kruiden|zioła włoskie|tempero italiano|итальянские травы|意式香草调料",
};

// The lookup by name compares whole parts, so "oregano" by itself finds nothing, while "dried
// oregano" and "Oregano (getrocknet)" do. The parentheses are part of the German names and are
// returned and matched with them.
constexpr QStringView herbsItems[] = {
    u"dried oregano|Oregano (getrocknet)|orégano seco|origan séché|origano secco|乾燥オレガノ|말린 오레가노|gedroogde oregano|oregano suszone|orégano seco|сушёный орегано|干牛至",
    u"dried basil|Basilikum (getrocknet)|albahaca seca|basilic séché|basilico secco|乾燥バジル|말린 바질|gedroogde basilicum|bazylia suszona|manjericão seco|сушёный базилик|干罗勒",
    u"dried thyme|Thymian (getrocknet)|tomillo seco|thym séché|timo secco|乾燥タイム|말린 타임|gedroogde tijm|tymianek suszony|tomilho seco|сушёный тимьян|干百里香",
    u"dried rosemary|Rosmarin (getrocknet)|romero seco|romarin séché|rosmarino secco|乾燥ローズマリー|말린 로즈메리|gedroogde rozemarijn|rozmaryn suszony|alecrim seco|сушёный розмарин|干迷迭香",
    u"bay leaves|Lorbeerblätter|hojas de laurel|feuilles de laurier|foglie di alloro|ローリエ|월계수 잎|laurierblaadjes|liście laurowe|folhas de louro|лавровый лист|香叶",
    u"dried parsley|Petersilie (getrocknet)|perejil seco|persil séché|prezzemolo secco|乾燥パセリ|말린 파슬리|gedroogde peterselie|pietruszka suszona|salsa seca|сушёная петрушка|干欧芹",
    u"dried dill|Dill (getrocknet)|eneldo seco|aneth séché|aneto secco|乾燥ディル|말린 딜|gedroogde dille|koperek suszony|endro seco|сушёный укроп|干莳萝",
};

// Names such as "huile d'olive" are written with the straight apostrophe. The lookup evens out
// letter case and outer blanks but not punctuation, so the same name with a curved apostrophe
// isn't found.
constexpr QStringView oilsItems[] = {
    u"olive oil|Olivenöl|aceite de oliva|huile d'olive|olio d'oliva|オリーブオイル|올리브유|olijfolie|oliwa z oliwek|azeite|оливковое масло|橄榄油",
    u"vegetable oil|Pflanzenöl|aceite vegetal|huile végétale|olio di semi|サラダ油|식용유|plantaardige olie|olej roślinny|óleo vegetal|растительное масло|植物油",
    u"sesame oil|Sesamöl|aceite de sésamo|huile de sésame|olio di sesamo|ごま油|참기름|sesamolie|olej sezamowy|óleo de gergelim|кунжутное масло|香油",
    u"cooking spray|Backtrennspray|aceite en spray|huile en spray|olio spray|クッキングスプレー|쿠킹 스프레이|bakspray|olej w sprayu|óleo em spray|масло-спрей|烹饪喷油",
    u"white vinegar|Branntweinessig|vinagre blanco|vinaigre blanc|aceto bianco|酢|식초|witte azijn|ocet spirytusowy|vinagre branco|столовый уксус|白醋",
    u"apple cider vinegar|Apfelessig|vinagre de manzana|vinaigre de cidre|aceto di mele|りんご酢|사과식초|appelazijn|ocet jabłkowy|vinagre de maçã|яблочный уксус|苹果醋",
    u"balsamic vinegar|Balsamico|vinagre balsámico|vinaigre balsamique|aceto balsamico|バルサミコ酢|발사믹 식초|balsamicoazijn|ocet balsamiczny|vinagre balsâmico|бальзамический уксус|意大利香醋",
    u"rice vinegar|Reisessig|vinagre de arroz|vinaigre de riz|aceto di riso|米酢|쌀식초|rijstazijn|ocet ryżowy|vinagre de arroz|рисовый уксус|米醋",
};

// A name that is the same in several languages is still written out each time, because its
// position decides the language. Apart from letter case, "ketchup" fills six of the twelve places
// of its item.
constexpr QStringView saucesItems[] = {
    u"soy sauce|Sojasoße|salsa de soja|sauce soja|salsa di soia|醤油|간장|sojasaus|sos sojowy|molho de soja|соевый соус|酱油",
    u"ketchup|Ketchup|kétchup|ketchup|ketchup|ケチャップ|케첩|ketchup|keczup|ketchup|кетчуп|番茄酱",
    u"mustard|Senf|mostaza|moutarde|senape|マスタード|머스터드|mosterd|musztarda|mostarda|горчица|黄芥末酱",
    u"mayonnaise|Mayonnaise|mayonesa|mayonnaise|maionese|マヨネーズ|마요네즈|mayonaise|majonez|maionese|майонез|蛋黄酱",
    u"hot sauce|scharfe Soße|salsa picante|sauce piquante|salsa piccante|ホットソース|핫소스|hete saus|ostry sos|molho de pimenta|острый соус|辣椒酱",
    u"worcestershire sauce|Worcestersauce|salsa inglesa|sauce Worcestershire|salsa Worcestershire|ウスターソース|우스터소스|worcestershiresaus|sos Worcestershire|molho inglês|вустерширский соус|伍斯特酱",
    u"fish sauce|Fischsoße|salsa de pescado|sauce de poisson|salsa di pesce|ナンプラー|피시소스|vissaus|sos rybny|molho de peixe|рыбный соус|鱼露",
    u"maple syrup|Ahornsirup|jarabe de arce|sirop d'érable|sciroppo d'acero|メープルシロップ|메이플 시럽|ahornsiroop|syrop klonowy|xarope de bordo|кленовый сироп|枫糖浆",
    u"peanut butter|Erdnussbutter|crema de cacahuete|beurre de cacahuète|burro di arachidi|ピーナッツバター|땅콩버터|pindakaas|masło orzechowe|pasta de amendoim|арахисовая паста|花生酱",
};

// A general word can lead to a narrower English staple: "Reis" gives "white rice" and "Naturreis"
// gives "brown rice", whereas the English "rice" is no part of any item and finds nothing.
constexpr QStringView grainsItems[] = {
    u"white rice|Reis|arroz blanco|riz blanc|riso bianco|米|백미|witte rijst|ryż biały|arroz branco|белый рис|大米",
    u"brown rice|Naturreis|arroz integral|riz complet|riso integrale|玄米|현미|zilvervliesrijst|ryż brązowy|arroz integral|бурый рис|糙米",
    u"pasta|Nudeln|pasta|pâtes|pasta|パスタ|파스타|pasta|makaron|massa|макароны|意大利面",
    u"spaghetti|Spaghetti|espaguetis|spaghettis|spaghetti|スパゲッティ|스파게티|spaghetti|spaghetti|espaguete|спагетти|意大利细面",
    u"egg noodles|Eiernudeln|fideos de huevo|nouilles aux œufs|tagliatelle all'uovo|卵麺|에그누들|eiernoedels|makaron jajeczny|macarrão de ovos|яичная лапша|鸡蛋面",
    u"rolled oats|Haferflocken|avena en hojuelas|flocons d'avoine|fiocchi d'avena|オートミール|오트밀|havermout|płatki owsiane|aveia em flocos|овсяные хлопья|燕麦片",
    u"breadcrumbs|Paniermehl|pan rallado|chapelure|pangrattato|パン粉|빵가루|paneermeel|bułka tarta|farinha de rosca|панировочные сухари|面包糠",
    u"quinoa|Quinoa|quinoa|quinoa|quinoa|キヌア|퀴노아|quinoa|komosa ryżowa|quinoa|киноа|藜麦",
};

// The canned form belongs to the name. "Thunfisch (Dose)" gives "canned tuna", but "Thunfisch"
// alone gives nothing.
constexpr QStringView cannedItems[] = {
    u"chicken broth|Hühnerbrühe|caldo de pollo|bouillon de poulet|brodo di pollo|チキンブイヨン|치킨 스톡|kippenbouillon|bulion drobiowy|caldo de galinha|куриный бульон|鸡汤",
    u"vegetable broth|Gemüsebrühe|caldo de verduras|bouillon de légumes|brodo vegetale|野菜ブイヨン|채소 육수|groentebouillon|bulion warzywny|caldo de legumes|овощной бульон|蔬菜高汤",
    u"canned tomatoes|Dosentomaten|tomate en lata|tomates en conserve|pomodori pelati|トマト缶|토마토 통조림|tomaten in blik|pomidory z puszki|tomate pelado em lata|консервированные томаты|番茄罐头",
    u"tomato paste|Tomatenmark|pasta de tomate|concentré de tomate|concentrato di pomodoro|トマトペースト|토마토 페이스트|tomatenpuree|koncentrat pomidorowy|extrato de tomate|томатная паста|番茄膏",
    u"tomato sauce|Tomatensoße|salsa de tomate|sauce tomate|passata di pomodoro|トマトソース|토마토소스|tomatensaus|sos pomidorowy|molho de tomate|томатный соус|番茄沙司",
    u"black beans|schwarze Bohnen|frijoles negros|haricots noirs|fagioli neri|黒豆|검은콩|zwarte bonen|czarna fasola|feijão-preto|чёрная фасоль|黑豆",
    u"chickpeas|Kichererbsen|garbanzos|pois chiches|ceci|ひよこ豆|병아리콩|kikkererwten|ciecierzyca|grão-de-bico|нут|鹰嘴豆",
    u"kidney beans|Kidneybohnen|frijoles rojos|haricots rouges|fagioli rossi|キドニービーンズ|강낭콩|kidneybonen|fasola czerwona|feijão-vermelho|красная фасоль|红芸豆",
    u"coconut milk|Kokosmilch|leche de coco|lait de coco|latte di cocco|ココナッツミルク|코코넛 밀크|kokosmelk|mleczko kokosowe|leite de coco|кокосовое молоко|椰奶",
    u"canned tuna|Thunfisch (Dose)|atún en lata|thon en conserve|tonno in scatola|ツナ缶|참치 통조림|tonijn in blik|tuńczyk w puszce|atum em lata|консервированный тунец|金枪鱼罐头",
};

// There is no matching of singular to plural: "eggs" and "Eier" are found, "egg" is not.
constexpr QStringView fridgeItems[] = {
    u"eggs|Eier|huevos|œufs|uova|卵|달걀|eieren|jajka|ovos|яйца|鸡蛋",
    u"milk|Milch|leche|lait|latte|牛乳|우유|melk|mleko|leite|молоко|牛奶",
    u"butter|Butter|mantequilla|beurre|burro|バター|버터|boter|masło|manteiga|сливочное масло|黄油",
    u"cheddar cheese|Cheddar|queso cheddar|cheddar|cheddar|チェダーチーズ|체다 치즈|cheddar|ser cheddar|queijo cheddar|сыр чеддер|切达奶酪",
    u"parmesan|Parmesan|queso parmesano|parmesan|parmigiano|パルメザンチーズ|파르메산 치즈|Parmezaanse kaas|parmezan|queijo parmesão|пармезан|帕玛森奶酪",
    u"heavy cream|Sahne|nata para montar|crème entière|panna fresca|生クリーム|생크림|slagroom|śmietanka kremówka|creme de leite fresco|сливки|淡奶油",
    u"sour cream|saure Sahne|crema agria|crème aigre|panna acida|サワークリーム|사워크림|zure room|śmietana|creme azedo|сметана|酸奶油",
    u"plain yogurt|Naturjoghurt|yogur natural|yaourt nature|yogurt bianco|プレーンヨーグルト|플레인 요거트|naturel yoghurt|jogurt naturalny|iogurte natural|натуральный йогурт|原味酸奶",
    u"cream cheese|Frischkäse|queso crema|fromage à la crème|formaggio spalmabile|クリームチーズ|크림치즈|roomkaas|serek śmietankowy|requeijão cremoso|сливочный сыр|奶油奶酪",
};

// "lime" finds "limes" because it happens to be the Italian part, while "lemon" has no such match
// and finds nothing. "生姜" stands twice in the ginger item, once for Japanese and once for Chinese.
constexpr QStringView freshItems[] = {
    u"onions|Zwiebeln|cebollas|oignons|cipolle|玉ねぎ|양파|uien|cebula|cebolas|лук|洋葱",
    u"garlic|Knoblauch|ajo|ail|aglio|にんにく|마늘|knoflook|czosnek|alho|чеснок|大蒜",
    u"potatoes|Kartoffeln|patatas|pommes de terre|patate|じゃがいも|감자|aardappelen|ziemniaki|batatas|картофель|土豆",
    u"carrots|Karotten|zanahorias|carottes|carote|にんじん|당근|wortels|marchewki|cenouras|морковь|胡萝卜",
    u"celery|Staudensellerie|apio|céleri|sedano|セロリ|셀러리|bleekselderij|seler naciowy|aipo|сельдерей|芹菜",
    u"lemons|Zitronen|limones|citrons|limoni|レモン|레몬|citroenen|cytryny|limões|лимоны|柠檬",
    u"limes|Limetten|limas|citrons verts|lime|ライム|라임|limoenen|limonki|limas|лаймы|青柠",
    u"ginger|Ingwer|jengibre|gingembre|zenzero|生姜|생강|gember|imbir|gengibre|имбирь|生姜",
};
// clang-format on

struct Pack
{
    // Equals the row's position in packTable, which the check below the table enforces.
    IngredientPackId id;
    // The lower-case ending of the text that ingredientPackIdText() builds, so a change here
    // changes that text for its callers.
    QStringView name;
    // A view of one of the arrays above, not a copy. They have static storage, so it stays valid
    // for the whole run, and a span lets arrays of different lengths share one type.
    std::span<const QStringView> items;
};

// The row order is also the order in which ingredientPackIds() lists the packs. A new enumerator
// needs a row here and a larger array size. If the size is raised without a row, the last element
// is zero-initialized, gets the id Baking at a position other than 0 and fails the check below.
// The check walks the rows, so it does not notice an enumerator that has no row.
constexpr std::array<Pack, 9> packTable = { {
    { IngredientPackId::Baking, u"baking", bakingItems },
    { IngredientPackId::Spices, u"spices", spicesItems },
    { IngredientPackId::Herbs, u"herbs", herbsItems },
    { IngredientPackId::Oils, u"oils", oilsItems },
    { IngredientPackId::Sauces, u"sauces", saucesItems },
    { IngredientPackId::Grains, u"grains", grainsItems },
    { IngredientPackId::Canned, u"canned", cannedItems },
    { IngredientPackId::Fridge, u"fridge", fridgeItems },
    { IngredientPackId::Fresh, u"fresh", freshItems },
} };

constexpr bool packTableFollowsEnum()
{
    for (std::size_t i = 0; i < packTable.size(); ++i) {
        // The enumerators have no explicit values and so count up from 0. With the rows for Herbs
        // and Oils swapped, position 2 would hold the id 3 and the function would return false.
        if (static_cast<std::size_t>(packTable[i].id) != i)
            return false;
    }
    return true;
}
static_assert(packTableFollowsEnum(), "packFor() finds a pack at the position of its id");

// Every item has a name in each language, so an index into itemLanguages always finds one.
constexpr bool everyItemHasAllLanguages()
{
    // This runs in the compiler, so a badly written item stops the build instead of giving a wrong
    // name at run time. It counts separators and can't tell whether the names stand in the right
    // order.
    for (const Pack &pack : packTable) {
        for (QStringView item : pack.items) {
            qsizetype separators = 0;
            for (qsizetype i = 0; i < item.size(); ++i)
                separators += item[i] == itemSeparator ? 1 : 0;
            // Twelve languages need 12 - 1 = 11 separators. A thirteenth entry in itemLanguages
            // would therefore fail here until each item had its thirteenth name.
            if (separators != qsizetype(itemLanguages.size()) - 1)
                return false;
        }
    }
    return true;
}
static_assert(everyItemHasAllLanguages());

// Expects one of the declared enumerators: the index is not checked at run time. The reference
// points into the static table and doesn't expire.
const Pack &packFor(IngredientPackId id)
{
    return packTable[static_cast<std::size_t>(id)];
}

// Gives the position of a name inside an item. The comparison is exact, so "DE" and "de-AT" count
// as unknown codes just as "sv" does.
qsizetype languageIndex(QStringView languageCode)
{
    const auto *found = std::find(itemLanguages.begin(), itemLanguages.end(), languageCode);
    // "fr" is found at position 3, the fourth part of an item. An unknown code ends at end() and
    // gives 0, the position of "en", which is why English has to stay first in itemLanguages.
    return found == itemLanguages.end() ? 0 : found - itemLanguages.begin();
}

// Every part of every item, lower-cased, to the item's English name; a later item wins a shared part.
QHash<QString, QString> buildEnglishNames()
{
    QHash<QString, QString> englishNames;
    for (const Pack &pack : packTable) {
        for (QStringView item : pack.items) {
            // The parts are views into the static item text, so splitting copies no characters.
            const QList<QStringView> parts = item.split(itemSeparator);
            // The English name is kept as written in the table and serves as the value for all
            // twelve parts, itself included. For the first baking item, the keys "all-purpose
            // flour", "weizenmehl" and "harina de trigo" all lead to "all-purpose flour".
            const QString english = parts.front().toString();
            for (QStringView part : parts)
                englishNames.insert(part.toString().toLower(), english);
        }
    }
    return englishNames;
}

} // namespace

QString ingredientPackIdText(IngredientPackId pack)
{
    return u"IngredientPackId."_s + packFor(pack).name;
}

QList<IngredientPackId> ingredientPackIds()
{
    QList<IngredientPackId> ids;
    ids.reserve(packTable.size());
    // The ids come from the table rather than from a second list, so a pack added there appears
    // here as well.
    for (const Pack &pack : packTable)
        ids << pack.id;
    return ids;
}

// Item order is kept, so the same position in two languages means the same staple: for Fridge,
// "de" begins with "Eier", "Milch" and "en" with "eggs", "milk".
QStringList ingredientPackItems(IngredientPackId pack, QStringView languageCode)
{
    const qsizetype index = languageIndex(languageCode);
    QStringList names;
    // at() needs an index below the number of parts. languageIndex() returns 0 to 11, and the
    // compile-time check guarantees twelve parts, so the two together keep it in range.
    for (QStringView item : packFor(pack).items)
        names << item.split(itemSeparator).at(index).toString();
    return names;
}

std::optional<QString> commonIngredientEnglishName(QStringView name)
{
    // Built by the first call and reused by later ones. Initialization of a local static is
    // thread-safe, and afterwards the hash is const and only read.
    static const QHash<QString, QString> englishNames = buildEnglishNames();
    // The keys were lower-cased with the same toLower(), so both sides agree for Cyrillic or
    // accented letters too. Blanks inside the name stay as they are: "olive  oil" with two blanks
    // finds nothing.
    const auto found = englishNames.constFind(name.trimmed().toString().toLower());
    if (found == englishNames.cend())
        return std::nullopt;
    return *found;
}

} // namespace bw
