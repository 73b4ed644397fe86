#include "shells/qt/MenuFont.h"

#include <QFontInfo>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace slalom {

namespace {

uint16_t Word(const QByteArray& table, qsizetype at) {
  if (at < 0 || at + 2 > table.size()) return 0;
  return static_cast<uint16_t>((static_cast<uint8_t>(table[at]) << 8) | static_cast<uint8_t>(table[at + 1]));
}

// Every family name in a font's naming table (name ids 1 and 16, in every
// language it has them in): the names Qt shows are the ones of the user's
// language, "IPAゴシック" for IPAGothic under a Japanese locale.
QStringList FamilyNames(const QByteArray& table) {
  QStringList names;
  const int count = Word(table, 2);
  const int strings = Word(table, 4);
  for (int i = 0; i < count; ++i) {
    const qsizetype record = 6 + qsizetype{12} * i;
    const int platform = Word(table, record), nameId = Word(table, record + 6);
    const int length = Word(table, record + 8), offset = Word(table, record + 10);
    if ((nameId != 1 && nameId != 16) || strings + offset + length > table.size()) continue;
    const QByteArray bytes = table.mid(strings + offset, length);
    if (platform == 0 || platform == 3) {  // UTF-16, big-endian
      QString name;
      for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) name += QChar(Word(bytes, at));
      names << name;
    } else if (platform == 1) {  // Macintosh: the Latin names are ASCII
      names << QString::fromLatin1(bytes);
    }
  }
  return names;
}

}  // namespace

QFont MenuFont() {
  QFont font(QString::fromLatin1(kMenuFontFamily));
  font.setPixelSize(kMenuFontPixels);
  return font;
}

std::optional<bool> UsesMenuFont(const QFont& font) {
  const QRawFont used = QRawFont::fromFont(font);
  const QByteArray names = used.isValid() ? used.fontTable("name") : QByteArray();
  if (names.isEmpty()) return std::nullopt;
  return FamilyNames(names).contains(QString::fromLatin1(kMenuFontFamily), Qt::CaseInsensitive);
}

bool ReportMissingMenuFont(const QFont& font, std::ostream& err) {
  if (UsesMenuFont(font).value_or(true)) return false;
  err << "slalom: the menu font " << kMenuFontFamily << " is not installed (menus use "
      << QFontInfo(font).family().toStdString() << "): install the Debian package fonts-ipafont-gothic\n";
  return true;
}

}  // namespace slalom
