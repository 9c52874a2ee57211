/*
 * Builds the text of the PowerShell script that replaces the application's files once its process
 * has ended. Paths enter the script only as quoted literals assigned to variables in its first
 * line, and the later commands use those variables.
 */
#include "core/link/update/mivo_update_script.h"

#include <QStringList>

QString mivoPowerShellQuoted(const QString &text) {
    // The text it's becomes 'it''s'. Each pass replaces a different character, so no quote is
    // doubled twice.
    QString quoted = text;
    // PowerShell also reads the typographic single quotes as quotes: each is doubled as well.
    for (const QChar quote :
         {QChar(u'\''), QChar(u'\u2018'), QChar(u'\u2019'), QChar(u'\u201A'), QChar(u'\u201B')})
        quoted.replace(quote, QString(2, quote));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString mivoApplyScript(const MivoScriptInput &in) {
    // The wait ends after 120 seconds at the latest, and the script then goes on. Robocopy reports
    // success with codes below 8 (1 means files were copied), so only 8 and above throw. The
    // archive is deleted after that check, so a failed copy leaves it in place.
    QStringList lines = {
        QStringLiteral("$zip = ") + mivoPowerShellQuoted(in.archive) + QStringLiteral("; $work = ") +
            mivoPowerShellQuoted(in.work) + QStringLiteral("; $dest = ") + mivoPowerShellQuoted(in.dest) +
            QStringLiteral("; $exe = ") + mivoPowerShellQuoted(in.executable),
        QStringLiteral("Wait-Process -Id ") + QString::number(in.processId) +
            QStringLiteral(" -Timeout 120 -ErrorAction SilentlyContinue"),
        QStringLiteral("Start-Sleep -Milliseconds 700"),
        QStringLiteral("try {"),
        QStringLiteral(
            "  if (Test-Path -LiteralPath $work) { Remove-Item -LiteralPath $work -Recurse -Force }"),
        QStringLiteral("  Expand-Archive -LiteralPath $zip -DestinationPath $work -Force -ErrorAction Stop"),
        QStringLiteral("  $src = Get-ChildItem -LiteralPath $work -Directory | Select-Object -First 1"),
        QStringLiteral("  if (-not $src) { throw \"empty update\" }"),
        QStringLiteral("  robocopy $src.FullName $dest /E /R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null"),
        QStringLiteral("  if ($LASTEXITCODE -ge 8) { throw \"copy failed (robocopy $LASTEXITCODE)\" }"),
        QStringLiteral(
            "  Remove-Item -LiteralPath $work -Recurse -Force; Remove-Item -LiteralPath $zip -Force"),
        QStringLiteral(
            "} catch { Add-Content -LiteralPath ($zip + \".log\") -Value (\"\" + (Get-Date) + \" \" + $_) }"),
    };
    // Stands after the catch block, so the application starts again even when the update failed.
    if (in.restart)
        lines.append(QStringLiteral("Start-Process -FilePath $exe"));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
