#pragma once

#include "core/api/api.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

// The system's file-open dialog for pictures: one filter that admits the image files the
// service takes, existing files only, several may be marked.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    // The file name patterns of the one filter.
    static QStringList imagePatterns() {
        return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                QStringLiteral("*.webp")};
    }

    // Opens the dialog over the context's window and answers the files marked, each with its
    // name and its path (or its bytes where the system gives no path); none when cancelled.
    virtual QCoro::Task<std::vector<UploadFile>> pickImages(QObject *context, QString title) = 0;
};

// Answers what it was given, one answer per call (none when it has run out), and keeps the
// titles it was asked with; for tests.
class ScriptedFilePicker final : public FilePicker {
public:
    void answer(std::vector<UploadFile> files) { m_answers.push_back(std::move(files)); }
    const QStringList &titles() const { return m_titles; }

    QCoro::Task<std::vector<UploadFile>> pickImages(QObject *, QString title) override {
        m_titles.append(title);
        std::vector<UploadFile> files;
        if (!m_answers.empty()) {
            files = std::move(m_answers.front());
            m_answers.pop_front();
        }
        co_return files;
    }

private:
    std::deque<std::vector<UploadFile>> m_answers;
    QStringList m_titles;
};
