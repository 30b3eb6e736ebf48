/*
 * Measures MathML with Qwt's text engine and draws nothing; Start must have made the Qt
 * application that font measuring relies on.
 */
#include "bench/mathml/MathMLPeer.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <qwt_mathml_text_engine.h>

namespace mathml_peer {

namespace {

int s_nArgc = 1;
char s_szProgram[] = "bench";
char* s_argv[] = {s_szProgram, nullptr};

} // namespace

bool Start()
{
    if (QCoreApplication::instance() != nullptr)
        return true;
    // Qt reads this while the application is being constructed, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps using the argc and argv it was given, which is why they are statics.
    static QApplication* s_pApp = new QApplication(s_nArgc, s_argv);
    return s_pApp != nullptr;
}

Size LayOut(const std::string& strMathML, int nPixelSize)
{
    static const QwtMathMLTextEngine s_engine;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(nPixelSize);
    const QSizeF size = s_engine.textSize(font, 0, QString::fromUtf8(strMathML.data(), static_cast<int>(strMathML.size())));
    return Size{size.width(), size.height()};
}

} // namespace mathml_peer
