#include "ToolIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Ink(0x1F, 0x3A, 0x60);
const QColor Paper(0xFF, 0xFF, 0xFF);
const QColor PaperEdge(0x70, 0x80, 0x90);
const QColor Accent(0x1E, 0x6F, 0xC8);
const QColor Red(0xC8, 0x28, 0x28);
const QColor Green(0x2E, 0x8B, 0x3A);

// Named arguments of TIconPainter::Text.
enum class TWeight : bool { Regular, Bold };
enum class TSlant : bool { Upright, Italic };
enum class TFamily : bool { Sans, Serif };

class TIconPainter {
public:
  TIconPainter() : FPix(16, 16)
  {
    FPix.fill(Qt::transparent);
    P.begin(&FPix);
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setRenderHint(QPainter::TextAntialiasing, true);
  }
  QIcon Done()
  {
    P.end();
    return QIcon(FPix);
  }

  void Page(const QRectF &r = QRectF(2.5, 1.5, 11, 13))
  {
    P.setPen(QPen(PaperEdge, 1));
    P.setBrush(Paper);
    P.drawRect(r);
  }
  void Lines(qreal x, qreal y, const QList<qreal> &widths, qreal step = 3, const QColor &c = Ink)
  {
    P.setPen(QPen(c, 1.2));
    for (qreal w : widths) {
      P.drawLine(QPointF(x, y), QPointF(x + w, y));
      y += step;
    }
  }
  void Text(const QRectF &r, const QString &s, int px, TWeight weight = TWeight::Bold,
            const QColor &c = Ink, TSlant slant = TSlant::Upright, TFamily family = TFamily::Sans)
  {
    QFont f(family == TFamily::Serif ? QStringLiteral("DejaVu Serif")
                                     : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(weight == TWeight::Bold);
    f.setItalic(slant == TSlant::Italic);
    P.setFont(f);
    P.setPen(c);
    P.drawText(r, Qt::AlignCenter, s);
  }
  // A return arrow (line break) ending at the lower left of r.
  void BreakArrow(const QRectF &r, const QColor &c = Accent)
  {
    P.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.setBrush(Qt::NoBrush);
    const qreal x1 = r.right(), y1 = r.top(), y2 = r.bottom() - 1, x0 = r.left() + 1;
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x1, y2);
    path.lineTo(x0, y2);
    P.drawPath(path);
    P.drawLine(QPointF(x0, y2), QPointF(x0 + 3, y2 - 3));
    P.drawLine(QPointF(x0, y2), QPointF(x0 + 3, y2 + 3));
  }
  void Arrow(QPointF from, QPointF to, const QColor &c = Accent)
  {
    P.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(from, to);
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    P.drawLine(to, to - d * 3 + n * 3);
    P.drawLine(to, to - d * 3 - n * 3);
  }
  void Clipboard()
  {
    P.setPen(QPen(QColor(0x6B, 0x4A, 0x2B), 1));
    P.setBrush(QColor(0xC8, 0x96, 0x5A));
    P.drawRoundedRect(QRectF(2.5, 2.5, 11, 13), 1, 1);
    P.setBrush(Paper);
    P.setPen(QPen(PaperEdge, 1));
    P.drawRect(QRectF(4.5, 4.5, 7, 9));
    P.setBrush(QColor(0x90, 0x90, 0x90));
    P.setPen(Qt::NoPen);
    P.drawRect(QRectF(5.5, 1, 5, 3));
  }

  QPainter P;

private:
  QPixmap FPix;
};

// --- One painter per icon ------------------------------------------------------------------------

using TPaint = void (*)(TIconPainter &ip);

// A separator character followed by a line break.
void PaintSeparator(TIconPainter &ip, const QString &separator)
{
  ip.Text(QRectF(0, 0, 8, 12), separator, 12, TWeight::Bold, Ink);
  ip.BreakArrow(QRectF(6, 3, 8, 10));
}

// Named arguments of PaintLinesAfterFirst.
enum class TDashes : bool { None, Shown };
enum class TIndent : bool { Flush, Indented };

// A first line and the lines after it, with or without dashes and an indent: the arrow shows
// the indent coming or going, the red stroke dashes that are dropped.
void PaintLinesAfterFirst(TIconPainter &ip, TDashes dashes, TIndent indent)
{
  QPainter &p = ip.P;
  const bool dash = dashes == TDashes::Shown;
  const bool indented = indent == TIndent::Indented;
  ip.Lines(1, 2.5, {14});
  for (qreal y : {6.5, 10.0, 13.5}) {
    if (dash) {
      p.setPen(QPen(Accent, 1.4));
      p.drawLine(QPointF(indented ? 4 : 1, y), QPointF(indented ? 6 : 3, y));
    }
    ip.Lines(indented ? 8 : 5, y, {indented ? 7.0 : 10.0});
  }
  if (!dash) {
    if (indented)
      ip.Arrow(QPointF(1, 10), QPointF(6, 10));
    else
      ip.Arrow(QPointF(6, 10), QPointF(1, 10));
  } else if (!indented) {
    p.setPen(QPen(Red, 1.3));
    p.drawLine(QPointF(0.5, 8), QPointF(4.5, 12));
  }
}

void PaintClose(TIconPainter &ip)
{
  QPainter &p = ip.P;
  p.setPen(QPen(Red, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 4), QPointF(12, 12));
  p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void PaintUndo(TIconPainter &ip)
{
  QPainter &p = ip.P;
  p.setPen(QPen(Accent, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath path;
  path.moveTo(4, 7);
  path.cubicTo(7, 3, 14, 4, 13, 10);
  path.cubicTo(12.5, 12, 11, 13, 9, 13);
  p.drawPath(path);
  p.setBrush(Accent);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(2, 10), QPointF(8, 9)}));
}

void PaintCut(TIconPainter &ip)
{
  QPainter &p = ip.P;
  p.setPen(QPen(Ink, 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(2, 10, 4, 4));
  p.drawEllipse(QRectF(10, 10, 4, 4));
  p.drawLine(QPointF(5.5, 10.5), QPointF(11, 1.5));
  p.drawLine(QPointF(10.5, 10.5), QPointF(5, 1.5));
}

void PaintCopy(TIconPainter &ip)
{
  ip.Page(QRectF(1.5, 1.5, 8, 10));
  ip.Page(QRectF(6.5, 4.5, 8, 10));
  ip.Lines(8, 8, {5, 5, 3}, 2);
}

void PaintPaste(TIconPainter &ip)
{
  ip.Clipboard();
  ip.Lines(6, 7.5, {4, 4, 3}, 2);
}

void PaintClear(TIconPainter &ip)
{
  QPainter &p = ip.P;
  ip.Page();
  p.setPen(QPen(Red, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 5), QPointF(11, 11));
  p.drawLine(QPointF(11, 5), QPointF(5, 11));
}

void PaintSpellSetup(TIconPainter &ip)
{
  QPainter &p = ip.P;
  ip.Text(QRectF(0, 0, 16, 10), QStringLiteral("abc"), 8, TWeight::Bold, Ink);
  p.setPen(QPen(Red, 1));
  QPainterPath wave;
  wave.moveTo(1, 11);
  for (int x = 1; x < 15; x += 2)
    wave.lineTo(x + 1, (x / 2) % 2 ? 11 : 13);
  p.drawPath(wave);
  p.setPen(QPen(Green, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 14), QPointF(11, 15.5));
  p.drawLine(QPointF(11, 15.5), QPointF(15, 10.5));
}

void PaintTextEditor(TIconPainter &ip)
{
  QPainter &p = ip.P;
  ip.Page();
  ip.Lines(4.5, 4.5, {7, 6, 7, 4}, 2.5);
  p.setPen(QPen(QColor(0xD9, 0x8C, 0x1F), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 13), QPointF(14.5, 7.5));
}

void PaintSpreadsheet(TIconPainter &ip)
{
  QPainter &p = ip.P;
  p.setPen(QPen(Green, 1));
  p.setBrush(Paper);
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  p.setBrush(QColor(0xC9, 0xE7, 0xCC));
  p.drawRect(QRectF(1.5, 2.5, 13, 3));
  for (qreal x : {5.5, 10.0})
    p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
  for (qreal y : {8.5, 11.0})
    p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
}

void PaintBreaksToSemicolons(TIconPainter &ip)
{
  ip.BreakArrow(QRectF(1, 2, 7, 8));
  ip.Text(QRectF(8, 2, 8, 13), QStringLiteral(";"), 13, TWeight::Bold, Ink);
}

void PaintRemoveBlankLines(TIconPainter &ip)
{
  QPainter &p = ip.P;
  ip.Lines(1, 3, {12});
  ip.Lines(1, 13, {12});
  p.setPen(QPen(Red, 1.2, Qt::DotLine));
  p.drawLine(QPointF(1, 8), QPointF(13, 8));
  ip.Arrow(QPointF(15, 4), QPointF(15, 11), Accent);
}

void PaintTrim(TIconPainter &ip)
{
  ip.Lines(5, 8, {6});
  ip.Arrow(QPointF(0.5, 8), QPointF(4, 8));
  ip.Arrow(QPointF(15.5, 8), QPointF(12, 8));
  ip.Lines(5, 4, {6}, 0, PaperEdge);
  ip.Lines(5, 12, {6}, 0, PaperEdge);
}

void PaintRuler(TIconPainter &ip)
{
  QPainter &p = ip.P;
  p.setPen(QPen(QColor(0x8A, 0x6D, 0x2F), 1));
  p.setBrush(QColor(0xF2, 0xD7, 0x8A));
  p.drawRect(QRectF(0.5, 5.5, 15, 6));
  for (int x = 2; x < 15; x += 2)
    p.drawLine(QPointF(x + 0.5, 5.5), QPointF(x + 0.5, x % 4 ? 7.5 : 9));
}

void PaintReplace(TIconPainter &ip)
{
  ip.Text(QRectF(0, 0, 8, 9), QStringLiteral("a"), 10, TWeight::Bold, Ink);
  ip.Text(QRectF(8, 7, 8, 9), QStringLiteral("b"), 10, TWeight::Bold, Accent);
  ip.Arrow(QPointF(3, 10), QPointF(7, 13));
}

void PaintProperCase(TIconPainter &ip)
{
  ip.Text(QRectF(0, 0, 16, 16), QStringLiteral("Aa"), 11, TWeight::Bold, Ink);
}

void PaintToPlainText(TIconPainter &ip)
{
  ip.Page();
  ip.Text(QRectF(2, 1, 12, 14), QStringLiteral("T"), 11, TWeight::Bold, Ink, TSlant::Upright,
          TFamily::Serif);
}

void PaintPlainOrRich(TIconPainter &ip)
{
  ip.Text(QRectF(0, 0, 16, 16), QStringLiteral("\u00B6"), 14, TWeight::Bold, Accent);
}

void PaintDashIndentedPaste(TIconPainter &ip)
{
  // Told apart from the plain one by its shape: a first line, then lines hanging behind bold
  // dashes, and a blue badge.
  QPainter &p = ip.P;
  ip.Clipboard();
  ip.Lines(5.5, 6.5, {5}, 2);
  p.setPen(QPen(Red, 1.6, Qt::SolidLine, Qt::FlatCap));
  for (qreal y : {9.0, 11.8}) {
    p.drawLine(QPointF(5.5, y), QPointF(7.3, y));
    ip.Lines(8.5, y, {3});
    p.setPen(QPen(Red, 1.6, Qt::SolidLine, Qt::FlatCap));
  }
  p.setBrush(Accent);
  p.setPen(QPen(Qt::white, 0.8));
  p.drawEllipse(QPointF(12.3, 3.7), 3.4, 3.4);
  p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(10.6, 3.7), QPointF(14, 3.7));
}

void PaintFlushPaste(TIconPainter &ip)
{
  // Flush lines and a yellow star badge.
  QPainter &p = ip.P;
  ip.Clipboard();
  ip.Lines(5.5, 6.5, {5, 5, 5}, 2.7);
  p.setBrush(QColor(0xF5, 0xC2, 0x1B));
  p.setPen(QPen(QColor(0xA0, 0x70, 0x00), 0.8));
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    const qreal a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 1.6 : 3.8;
    star << QPointF(12 + r * std::cos(a), 4 + r * std::sin(a));
  }
  p.drawPolygon(star);
}

void PaintFont(TIconPainter &ip)
{
  ip.Text(QRectF(0, 0, 16, 16), QStringLiteral("F"), 13, TWeight::Bold, Ink, TSlant::Upright,
          TFamily::Serif);
}

void PaintBold(TIconPainter &ip)
{
  ip.Text(QRectF(0, 0, 16, 16), QStringLiteral("B"), 13, TWeight::Bold, Ink);
}

void PaintItalic(TIconPainter &ip)
{
  ip.Text(QRectF(0, 0, 16, 16), QStringLiteral("I"), 13, TWeight::Regular, Ink, TSlant::Italic,
          TFamily::Serif);
}

void PaintUnderline(TIconPainter &ip)
{
  ip.Text(QRectF(0, -1, 16, 14), QStringLiteral("U"), 12, TWeight::Regular, Ink);
  ip.Lines(3, 14.5, {10});
}

void PaintLeftAlign(TIconPainter &ip) { ip.Lines(1.5, 2.5, {13, 9, 13, 9}, 3.5); }

void PaintCenterAlign(TIconPainter &ip)
{
  ip.Lines(1.5, 2.5, {13}, 3.5);
  ip.Lines(3.5, 6, {9}, 3.5);
  ip.Lines(1.5, 9.5, {13}, 3.5);
  ip.Lines(3.5, 13, {9}, 3.5);
}

void PaintRightAlign(TIconPainter &ip)
{
  ip.Lines(1.5, 2.5, {13}, 3.5);
  ip.Lines(5.5, 6, {9}, 3.5);
  ip.Lines(1.5, 9.5, {13}, 3.5);
  ip.Lines(5.5, 13, {9}, 3.5);
}

void PaintBullets(TIconPainter &ip)
{
  QPainter &p = ip.P;
  p.setPen(Qt::NoPen);
  p.setBrush(Ink);
  for (qreal y : {3.0, 8.0, 13.0})
    p.drawEllipse(QPointF(2.5, y), 1.5, 1.5);
  ip.Lines(6, 3, {9, 9, 9}, 5);
}

void PaintNumbering(TIconPainter &ip)
{
  ip.Text(QRectF(0, -1, 5, 8), QStringLiteral("1"), 7, TWeight::Bold, Ink);
  ip.Text(QRectF(0, 4, 5, 8), QStringLiteral("2"), 7, TWeight::Bold, Ink);
  ip.Text(QRectF(0, 9, 5, 8), QStringLiteral("3"), 7, TWeight::Bold, Ink);
  ip.Lines(6, 3, {9, 9, 9}, 5);
}

void PaintPlainPage(TIconPainter &ip) { ip.Page(); }

// The painter of each button; a button not listed gets a plain page.
struct TIconEntry {
  const char *name;
  TPaint paint;
};
// clang-format off
const TIconEntry IconPainters[] = {
    {"ToolButton4", PaintClose},
    {"UndoButton", PaintUndo},
    {"CutButton", PaintCut},
    {"CopyButton", PaintCopy},
    {"PasteButton", PaintPaste},
    {"ToolButton6", PaintClear},
    {"ToolButton3", PaintSpellSetup},
    {"ToolButton8", PaintTextEditor},
    {"ToolButton10", PaintSpreadsheet},
    {"DashIndent", [](TIconPainter &ip) { PaintLinesAfterFirst(ip, TDashes::Shown, TIndent::Indented); }},
    {"ToolButton1", [](TIconPainter &ip) { PaintLinesAfterFirst(ip, TDashes::Shown, TIndent::Flush); }},
    {"ToolButton2", [](TIconPainter &ip) { PaintLinesAfterFirst(ip, TDashes::None, TIndent::Indented); }},
    {"ToolButton7", [](TIconPainter &ip) { PaintLinesAfterFirst(ip, TDashes::None, TIndent::Flush); }},
    {"ToolButton9", [](TIconPainter &ip) { PaintSeparator(ip, QStringLiteral("|")); }},
    {"ToolButton11", [](TIconPainter &ip) { PaintSeparator(ip, QStringLiteral(",")); }},
    {"ToolButton19", [](TIconPainter &ip) { PaintSeparator(ip, QStringLiteral("-")); }},
    {"ToolButton22", [](TIconPainter &ip) { PaintSeparator(ip, QStringLiteral(";")); }},
    {"ToolButton23", PaintBreaksToSemicolons},
    {"ToolButton24", [](TIconPainter &ip) { PaintSeparator(ip, QStringLiteral("+")); }},
    {"ToolButton12", PaintRemoveBlankLines},
    {"ToolButton14", PaintTrim},
    {"ToolButton13", PaintRuler},
    {"ToolButton15", PaintReplace},
    {"ToolButton20", PaintProperCase},
    {"ToolButton16", PaintToPlainText},
    {"ToolButton18", PaintPlainOrRich},
    {"SpecialPasteBtn1", PaintDashIndentedPaste},
    {"SpecialPasteBtn2", PaintFlushPaste},
    {"ToolButton17", PaintFont},
    {"BoldButton", PaintBold},
    {"ItalicButton", PaintItalic},
    {"UnderlineButton", PaintUnderline},
    {"LeftAlign", PaintLeftAlign},
    {"CenterAlign", PaintCenterAlign},
    {"RightAlign", PaintRightAlign},
    {"BulletsButton", PaintBullets},
    {"BulletsNumButton", PaintNumbering},
};
// clang-format on

TPaint PainterOf(const QString &name)
{
  for (const TIconEntry &entry : IconPainters)
    if (name == QLatin1String(entry.name))
      return entry.paint;
  return PaintPlainPage;
}

} // namespace

QIcon ToolIcon(const QString &name)
{
  TIconPainter ip;
  PainterOf(name)(ip);
  return ip.Done();
}
