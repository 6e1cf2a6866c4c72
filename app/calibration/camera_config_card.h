#pragma once

#include <QFrame>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/calibration/camera_device_info.h"

class QLabel;
class QVBoxLayout;

namespace tarvona {

class CameraChoiceBox;
class CameraFormatSelector;
class CameraLightingIndicator;
class CameraPreviewPane;
class ElidedLabel;
class MenuCardInfoRow;
class SmallConfigButton;

// What the home gives the camera card: its camera list, the selected camera
// and format (not necessarily in range), the host's permission word and the
// home's camera status text.
struct CameraConfigValues {
    std::vector<CameraDeviceInfo> devices;
    std::int64_t selectedDeviceIndex = 0;
    std::int64_t selectedFormatIndex = 0;
    QString permission;
    QString status;
    friend bool operator==(const CameraConfigValues&, const CameraConfigValues&) = default;
};

// What the camera card hands back to the home; each is called only on the user's action.
struct CameraConfigActions {
    std::function<void()> onRefresh;
    std::function<void()> onRequestPermission;
    std::function<void(std::int64_t)> onSelectDevice;
    std::function<void(std::int64_t)> onSelectFormat;
};

// The settings card "Konfigurator kamery", 345 px wide: the camera status (and
// the mode the camera really runs in), the permission, the camera list, the
// selected camera's details and format, the received frame rate, the live
// preview, the lighting indicator and the "ODŚWIEŻ" and "ZEZWÓL" buttons. It
// keeps no camera state: the home gives it new values with setValues after
// each change, and the preview pane is replaced only when the camera changes.
// Main thread only.
class CameraConfigCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int width_px = 345;

    CameraConfigCard(CameraConfigValues values, CameraConfigActions actions, QWidget* parent = nullptr);

    void setValues(CameraConfigValues values);

    // The permission word as the card names it.
    static QString _permissionLabel(const QString& permission);
    // The pane's key for the selected camera: "camera-preview-" + its id, or "camera-preview-empty".
    static QString previewKey(const CameraDeviceInfo* camera);

    MenuCardInfoRow* statusRow() const { return _statusRow; }
    // The "Rzeczywisty tryb:" line; hidden unless the status reports the running mode.
    QLabel* actualModeLine() const { return _actualMode; }
    MenuCardInfoRow* permissionRow() const { return _permissionRow; }
    CameraChoiceBox* cameraList() const { return _cameraList; }
    // The details of the selected camera; hidden without cameras.
    QWidget* cameraDetails() const { return _details; }
    MenuCardInfoRow* typeRow() const { return _typeRow; }
    MenuCardInfoRow* modelRow() const { return _modelRow; }
    MenuCardInfoRow* positionRow() const { return _positionRow; }
    CameraFormatSelector* formatSelector() const { return _formats; }
    ElidedLabel* frameRateLine() const { return _frameRate; }
    CameraPreviewPane* previewPane() const { return _preview; }
    SmallConfigButton* refreshButton() const { return _refresh; }
    SmallConfigButton* permissionButton() const { return _allow; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The actual mode and the received frame rate, in the language in force.
    void showLiveLines();

    CameraConfigValues _values;
    CameraConfigActions _actions;
    MenuCardInfoRow* _statusRow;
    QLabel* _actualMode;
    MenuCardInfoRow* _permissionRow;
    CameraChoiceBox* _cameraList;
    QWidget* _details;
    MenuCardInfoRow* _typeRow;
    MenuCardInfoRow* _modelRow;
    MenuCardInfoRow* _positionRow;
    CameraFormatSelector* _formats;
    ElidedLabel* _frameRate;
    QVBoxLayout* _column;
    CameraPreviewPane* _preview = nullptr;
    SmallConfigButton* _refresh;
    SmallConfigButton* _allow;
};

}  // namespace tarvona
