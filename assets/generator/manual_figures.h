#pragma once
// The manual's figures: simplified drawings of this program's windows and results, drawn
// from the same captions and colours the windows use, so they read like screenshots without
// depending on a running program.

class QPainter;
class QRectF;

namespace umbrane::generator {

// Main window manual.
void PaintMainWindowFigure(QPainter& painter, const QRectF& area);
void PaintHeaderFigure(QPainter& painter, const QRectF& area);
void PaintSkyPlotFigure(QPainter& painter, const QRectF& area);
void PaintOneTimeResultFigure(QPainter& painter, const QRectF& area);
void PaintDailyMeanResultFigure(QPainter& painter, const QRectF& area);
void PaintPlanToolsFigure(QPainter& painter, const QRectF& area);

// 3D-image editor manual.
void PaintTwoViewsFigure(QPainter& painter, const QRectF& area);
void PaintObliquePhotoFigure(QPainter& painter, const QRectF& area);
void PaintEditorWindowFigure(QPainter& painter, const QRectF& area);
void PaintEditorModesFigure(QPainter& painter, const QRectF& area);
void PaintTracedPhotoFigure(QPainter& painter, const QRectF& area);
void PaintFlatViewFigure(QPainter& painter, const QRectF& area);
void PaintOneClickFigure(QPainter& painter, const QRectF& area);

}  // namespace umbrane::generator
