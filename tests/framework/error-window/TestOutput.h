#pragma once

#include <QDir>
#include <QString>

// Where a test keeps what it writes (PDF, PNG) for a person to look at after the run: the build
// folder's test-output/framework, or the temporary folder outside ctest.
inline QString OutputPath(const QString& name)
{
    const QString build = qEnvironmentVariable("KORVA_BINARY_DIR");
    const QString folder = build.isEmpty() ? QDir::tempPath() : build + QStringLiteral("/test-output/framework");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}
