/*
 * Builds the default RSS tree from a fixed table of folders. Each folder becomes a level-0 node,
 * followed by its feeds as level-1 nodes in table order. Only the first folder also gets the
 * program's own news feed, ahead of its listed ones.
 */
#include "rss/rssdefaulttree.h"

#include "core/buildsettings.h"

namespace {

struct Folder
{
    const char* name;
    std::initializer_list<const char*> channels;
};

// Only feeds that their sites have published at the same address for years.
const Folder kFolders[] = {
    { "Программа", {} },
    { "Погода", {} },
    { "Новости",
        { "https://lenta.ru/rss", "https://ria.ru/export/rss2/archive/index.xml", "https://tass.ru/rss/v2.xml",
            "https://www.interfax.ru/rss.asp" } },
    { "СМИ", { "https://www.kommersant.ru/RSS/news.xml" } },
    { "Политика", {} },
    { "Общество", {} },
    { "Экономика", { "https://www.vedomosti.ru/rss/news" } },
    { "Спорт", {} },
    { "Проишествия", {} },
    { "Культура", {} },
    { "Наука", {} },
    { "Здоровье", {} },
    { "Hi-Tech", { "https://habr.com/ru/rss/all/all/" } },
    { "Интернет", {} },
    { "Авто", {} },
    { "Анекдоты", {} },
    { "Регионы", {} },
    { "Туризм", {} },
    { "ТВ программы", {} },
};

} // namespace

QString rssOwnNewsFeed()
{
    return QStringLiteral(DORVEK_SITE_URL "/news/rss.xml");
}

QList<RssTreeNode> rssDefaultTree()
{
    QList<RssTreeNode> nodes;
    // The own feed goes right after the first folder's node and before that folder's channels, so
    // the tree begins with level 0 "Программа" and then level 1 with the own feed.
    bool first = true;
    for (const Folder& f : kFolders) {
        nodes.append({ 0, QString::fromUtf8(f.name) });
        if (first)
            nodes.append({ 1, rssOwnNewsFeed() });
        first = false;
        for (const char* url : f.channels)
            nodes.append({ 1, QString::fromLatin1(url) });
    }
    return nodes;
}
