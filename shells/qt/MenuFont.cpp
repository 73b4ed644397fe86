#include "shells/qt/MenuFont.h"

#include <QFontInfo>

namespace slalom {

QFont MenuFont() {
  QFont font(QString::fromLatin1(kMenuFontFamily));
  font.setPixelSize(kMenuFontPixels);
  return font;
}

bool ReportMissingMenuFont(const QFont& font, std::ostream& err) {
  const QString found = QFontInfo(font).family();
  if (found == QString::fromLatin1(kMenuFontFamily)) return false;
  err << "slalom: the menu font " << kMenuFontFamily << " is not installed (menus use "
      << found.toStdString() << "): install the Debian package fonts-ipafont-gothic\n";
  return true;
}

}  // namespace slalom
