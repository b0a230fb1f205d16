#pragma once
// The RSS tree in and out as OPML 2.0, the list format of feed readers.
//
// Out: <opml version="2.0"> with a head (title, dateCreated) and a body in
// which every folder is an <outline text=".."> holding its children and every
// channel an <outline type="rss" text=".." xmlUrl=".."/> (with its children
// inside when it has any, as the tree allows).
//
// In: every <outline> of the body, at any depth. One with an xmlUrl (or, as
// some readers write, a url attribute) is a channel; "feed://" addresses are
// taken as "http://", other schemes than http and https cannot be a channel
// of the tree and are refused. One without is a folder named by its text (or
// title). Outlines outside the body, and comments and processing
// instructions, are read past.
//
// Merging adds the file's channels under folders of the same names (found
// without regard to case, made where missing) and skips a channel whose
// address is in the tree already anywhere, compared after the scheme and
// host are put in lower case, a leading "www." of the host and a trailing
// "/" are dropped. A folder is made only for a channel that is added.

#include "core/importsummary.h"
#include "rss/rsstree.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

QByteArray writeOpml(const QList<RssTreeNode>& nodes, const QDateTime& created);

struct OpmlNode
{
    QString text; // a folder's name, or a channel's address
    bool channel = false;
    QList<OpmlNode> children;
};

struct OpmlRead
{
    bool ok = false; // false: not an OPML file (the reason in error)
    QString error;
    QList<OpmlNode> outlines;
    int refused = 0; // channels of other schemes
    QStringList refusedWhy;
};
OpmlRead readOpml(const QByteArray& bytes);

// The address as channels are compared.
QString channelKey(const QString& url);

struct OpmlMerge
{
    QList<RssTreeNode> nodes; // the merged tree
    ImportSummary summary; // added: channels
    int foldersAdded = 0;
};
OpmlMerge mergeOpml(const QList<RssTreeNode>& tree, const OpmlRead& read);
