#pragma once

#include <QString>

// Where the ways live on the service. A way's key travels as one path segment, percent-encoded,
// so that a key holding "/", "?", "#" or "%" names that way and no other address.

// The key as one path segment: every character but letters, digits and -._~ encoded as UTF-8.
QString wayKeySegment(const QString &key);
// The ways document: every way by section.
QString waysDocPath();
// The document of one way, with its text.
QString wayDocPath(const QString &key);
// Where the actions on one way are posted (show, hide, save, copy, reset, delete).
QString wayActionPath(const QString &key);
