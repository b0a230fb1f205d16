#pragma once
// The tree the RSS window shows when there is no "saves/rss_list.ini": the
// nineteen top-level folders, our own news feed in the first, and a few
// long-lived public feeds.

#include "rss/rsstree.h"

#include <QList>

// Our own news feed (below the product's web site).
QString rssOwnNewsFeed();
QList<RssTreeNode> rssDefaultTree();
