#pragma once
// Follows the log file a recorder is still writing: watches it, and polls it
// once a second since file-system watches miss appends on some file systems
// (network and FUSE mounts), and shows in the log view what was appended.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "analysis/files/log_tail.h"
#include "app/log_view/log_view.h"
#include "app/platform/shell.h"

class LogFollower : public QObject {
    Q_OBJECT
public:
    explicit LogFollower(Shell& shell);

    // Follows `fileName`, whose text `view` has just loaded: takes out its
    // unfinished last line until the line's break comes, then looks at once.
    // A file followed before is let go, its held-back line with it.
    void Start(LogView* view, const QString& fileName);
    // Stops following; the held-back line is shown again, once no longer held.
    void Stop();
    // Stops following without showing the held-back line: the view's text was replaced.
    void LetGo() { Forget(); }
    bool Following() const { return tail_.has_value(); }
    // While held, the view's text stays as it is, for work that reads it on
    // another thread; once let go, the file is looked at at once.
    void Hold(bool hold);

    // Looks at the file once: shows the whole lines appended since the last
    // look, reads it whole again when it shrank or another file took its
    // place, or shows the open error once when it vanished (the text stays).
    // Any other failure is shown and stops following.
    void Look();

signals:
    // The log view's text changed after a look.
    void TextChanged();
    // A look found the file changed in any way, whether or not the text did.
    void Looked();
    // Following stopped on a failure.
    void StoppedOnFailure();

private:
    // Lets go of the file and its held-back line.
    void Forget();
    // Each returns whether the view's text changed.
    bool ReadWholeAgain();
    bool TakeAppendedLines();
    // Starts the tail after the view's text, less its unfinished last line.
    void RestartTail();
    // Watches the path again once a file is back there: a watch ends with the file it was set on.
    void KeepWatching();

    Shell& shell_;
    LogView* view_ = nullptr;
    QString fileName_;
    std::optional<korvale::LogTail> tail_;
    QFileSystemWatcher watcher_;
    QTimer poll_;
    bool looking_ = false;  // a look is under way (an error box runs the event loop)
    bool held_ = false;
    bool stopWaits_ = false;       // Stop() came while held
    bool vanishReported_ = false;  // the file's vanishing was shown, until it is back
};
