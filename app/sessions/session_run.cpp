#include "app/sessions/session_run.h"

#include "analysis/base/work_beside.h"
#include "analysis/sensors/sensor_analysis.h"

AnalysisRun RunAnalysis(const korvale::LogText& log, const AnalysisRequest& request, korvale::WorkProgress* progress) {
    AnalysisRun run;
    run.options = request.options;
    run.textVersion = log.Version();
    run.series.Reserve(static_cast<std::size_t>(log.LineCount()));
    const auto frameRate = [&](korvale::WorkProgress* part) {
        if (request.sensors) {
            // The sensors come in the same pass as the frame rate and its graph rows.
            korvale::AnalysisWithSensors both = korvale::AnalyzeWithSensors(log, request.options, &run.series, part);
            run.analysis = std::move(both.sessions);
            run.sensors = std::move(both.sensors);
        } else {
            run.analysis = korvale::AnalyzeSessions(log, request.options, &run.series, part);
        }
        run.series.Finish(run.analysis.sessions);
    };
    const int lanes = (request.sensor ? 1 : 0) + static_cast<int>(request.flags.size());
    if (lanes == 0) {
        frameRate(progress);
        return run;
    }
    // Each lane is a pass of its own over the log, independent of the frame
    // rate's: they are read on the second core meanwhile.
    korvale::RunBeside(progress, korvale::WorkProgress::kWhole / (1 + lanes), frameRate,
                       [&](korvale::WorkProgress* part) {
                           run.lanes = ReadLaneRows(log, request.options, request.sensor, request.flags, part);
                       });
    return run;
}

std::optional<SensorRows> ReadLane(const LaneRequest& request, korvale::WorkProgress* progress) {
    return ReadLaneRows(*request.log, request.options, request.sensor, {}, progress).sensor;
}
