#pragma once

#include <QString>

// What the update script works with.
struct MivoScriptInput {
    QString archive;      // the downloaded archive
    QString work;         // the folder it is unpacked into
    QString dest;         // the folder of the running executable, copied over
    QString executable;   // started again after the copy when restarting
    qint64 processId = 0; // the script waits for this process to end
    bool restart = false;
};

// A text as a PowerShell single-quoted literal: every quote inside doubled, so no character of
// it (a dollar, a backtick, a semicolon) is read as code.
QString mivoPowerShellQuoted(const QString &text);

// The PowerShell script that waits for this process to end, unpacks the archive, copies its one
// top-level folder over the application and, with restart, starts the application again.
// Lines end with CR LF; a failure is appended to the archive's log.
QString mivoApplyScript(const MivoScriptInput &input);
