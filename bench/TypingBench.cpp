// Typing in the translator window with a 1 MB module in it, offscreen. Each
// iteration types one character in the middle of the module and waits until
// the translation after the typing pause is shown; its time is that whole
// road. The character is a letter in a comment (quote:0), or a double quote
// before a comment (quote:1), which opens a string over all the rest of the
// module and, typed again, closes it: the worst a keystroke does to the
// colouring. The counters tell what the user feels: how long the
// keystroke itself took (keystroke_max_ms) and the longest time the GUI
// thread was busy without a break on the way (gui_stall_max_ms), measured by
// a 1 ms timer that can only fire when the thread is free. open_ms is the
// one-time cost of putting the module into the window up to its first
// translation.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "CodeEditor.h"
#include "GuiText.h"
#include "LargeModule.h"
#include "ZandorDlg.h"

namespace {

// The longest gap between two ticks of a 1 ms timer while it lives.
class CStallWatch {
public:
    CStallWatch()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            m_maxGapNs = std::max(m_maxGapNs, m_clock.nsecsElapsed());
            m_clock.restart();
        });
        m_clock.start();
        m_ticker.start();
    }
    double MaxGapMs() const { return std::max(m_maxGapNs, m_clock.nsecsElapsed()) / 1e6; }

private:
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_maxGapNs = 0;
};

bool WaitForTranslation(CZandorDlg& dialog)
{
    QSignalSpy shown(&dialog, &CZandorDlg::translationShown);
    return shown.wait(120000);
}

void BM_TypingInA1MbModule(benchmark::State& state)
{
    CZandorDlg dialog;
    dialog.show();
    auto* source = dialog.findChild<CCodeEditor*>(QStringLiteral("edit1000"));
    const QString module = ToQString(large_module::Module(std::size_t(1) << 20, false));

    QElapsedTimer open;
    open.start();
    source->setPlainText(module);
    if (!WaitForTranslation(dialog)) {
        state.SkipWithError("the module was not translated");
        return;
    }
    const double openMs = double(open.elapsed());

    // In the middle of the module, at the end of a comment or before it.
    const bool bQuote = state.range(0) != 0;
    QTextCursor cursor = source->document()->find(QStringLiteral("// накопитель"), int(module.size() / 2));
    if (bQuote)
        cursor.setPosition(cursor.selectionStart());
    cursor.clearSelection();
    source->setTextCursor(cursor);
    const QString typed = bQuote ? QStringLiteral("\"") : QStringLiteral("ж");
    source->setFocus();

    double keyMax = 0, stallMax = 0;
    for (auto _ : state) {
        CStallWatch watch;
        QElapsedTimer clock;
        clock.start();
        QTest::sendKeyEvent(QTest::Click, source, Qt::Key_unknown, typed, Qt::NoModifier);
        keyMax = std::max(keyMax, clock.nsecsElapsed() / 1e6);
        if (!WaitForTranslation(dialog)) {
            state.SkipWithError("the typing was not translated");
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        stallMax = std::max(stallMax, watch.MaxGapMs());
    }
    state.counters["open_ms"] = openMs;
    state.counters["keystroke_max_ms"] = keyMax;
    state.counters["gui_stall_max_ms"] = stallMax;
}

} // namespace

BENCHMARK(BM_TypingInA1MbModule)
    ->ArgName("quote")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window keeps its text in the settings; the user's stay untouched.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
