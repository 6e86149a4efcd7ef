#pragma once
// An icon read from its source only when it is first drawn or measured. Making an icon from an
// image file wakes Qt's image or icon plugins and reads the file; an icon that a window may show
// later (a program icon the platform has no use for, a button's icon while the button is hidden)
// need not cost its reading before the first paint.

#include <QIcon>

#include <functional>

namespace torva {

// The icon that read() gives, read on first use. Such an icon is never null: it stands only for
// icons that exist (a resource, a file of the installation).
QIcon DeferredIcon(std::function<QIcon()> read);

}  // namespace torva
