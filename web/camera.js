// The camera's page half (web/BrowserCamera): what the page has learned of the permission and
// of the cameras plugged in, getUserMedia, and the open stream's pictures read on request.
const TIRVO_CAMERA_GRANTED = 0, TIRVO_CAMERA_NOT_YET = 1, TIRVO_CAMERA_DENIED = 2;
Module.tirvoCamera = {
  permission: 'prompt',  // navigator.permissions' word for it, where it says; else the last answer
  queried: false,        // whether navigator.permissions keeps `permission` up to date
  present: null,         // whether a camera is plugged in; null while the browser has not said
  answer: -1,            // a request's answer not yet taken
  opening: 0,            // the Open whose stream is awaited or shown; 0 while closed
  openings: 0,
  stream: null,
  video: null,
  rvfc: false,           // the video tells of each new frame (requestVideoFrameCallback)
  fresh: false,
  lastTime: -1,
  intervalMs: 0,
  nextGrabMs: 0,
  facing: 'environment', // the last stream's, or the one asked for
};

function tirvoCameraEnumerate() {
  const cam = Module.tirvoCamera;
  return navigator.mediaDevices.enumerateDevices().then((list) => {
    // Some browsers list nothing at all before the permission: that says nothing.
    if (list.length) cam.present = list.some((d) => d.kind === 'videoinput');
  }).catch(() => {});
}

Module.tirvoCameraWatch = () => {
  const cam = Module.tirvoCamera;
  // An insecure page (neither HTTPS nor localhost) has no mediaDevices: no camera.
  if (!navigator.mediaDevices) return;
  tirvoCameraEnumerate();
  if (navigator.mediaDevices.addEventListener)
    navigator.mediaDevices.addEventListener('devicechange', tirvoCameraEnumerate);
  if (!navigator.permissions || !navigator.permissions.query) return;
  navigator.permissions.query({name: 'camera'}).then((status) => {
    cam.queried = true;
    cam.permission = status.state;
    status.addEventListener('change', () => { cam.permission = status.state; });
  }).catch(() => {});  // a browser that cannot say: the answers are kept instead
};

Module.tirvoCameraPermission = () => {
  const cam = Module.tirvoCamera;
  if (!navigator.mediaDevices || cam.present === false) return TIRVO_CAMERA_GRANTED;  // nothing to refuse
  if (cam.permission === 'granted') return TIRVO_CAMERA_GRANTED;
  return cam.permission === 'denied' ? TIRVO_CAMERA_DENIED : TIRVO_CAMERA_NOT_YET;
};

// A refusal, or a camera that is not there, learned from getUserMedia's error.
function tirvoCameraFailed(e) {
  const cam = Module.tirvoCamera;
  if (e && e.name === 'NotFoundError') cam.present = false;
  const refused = e && (e.name === 'NotAllowedError' || e.name === 'SecurityError');
  // A dismissed prompt is refused too; where the browser keeps the state, its word stands.
  if (refused && !cam.queried) cam.permission = 'denied';
  return refused;
}

function tirvoCameraStop(stream) {
  for (const track of stream.getTracks()) track.stop();
}

Module.tirvoCameraRequest = () => {
  const cam = Module.tirvoCamera;
  cam.answer = -1;
  if (!navigator.mediaDevices || cam.present === false) {
    cam.answer = TIRVO_CAMERA_GRANTED;  // Open then fails, as on a machine without a camera
    return;
  }
  navigator.mediaDevices.getUserMedia({video: true, audio: false}).then((stream) => {
    // Open asks for its own camera and size; until then the camera's light stays off.
    tirvoCameraStop(stream);
    cam.permission = 'granted';
    cam.answer = TIRVO_CAMERA_GRANTED;
    tirvoCameraEnumerate();
  }).catch((e) => {
    cam.answer = tirvoCameraFailed(e) ? TIRVO_CAMERA_DENIED : TIRVO_CAMERA_GRANTED;
  });
};

Module.tirvoCameraTakeAnswer = () => {
  const answer = Module.tirvoCamera.answer;
  Module.tirvoCamera.answer = -1;
  return answer;
};

Module.tirvoCameraOpen = (side, fps) => {
  const cam = Module.tirvoCamera;
  Module.tirvoCameraClose();
  if (!navigator.mediaDevices || cam.present === false || cam.permission === 'denied') return false;
  const opening = ++cam.openings;
  cam.opening = opening;
  cam.intervalMs = 1000 / Math.max(1, fps);
  cam.nextGrabMs = 0;
  navigator.mediaDevices.getUserMedia({audio: false, video: {
    facingMode: {ideal: 'environment'}, width: {ideal: side}, height: {ideal: side}, frameRate: {ideal: fps},
  }}).then((stream) => {
    // Closed, or opened again, while the browser was asking: this stream is nobody's.
    if (cam.opening !== opening) return tirvoCameraStop(stream);
    const track = stream.getVideoTracks()[0];
    const settings = track && track.getSettings ? track.getSettings() : {};
    cam.facing = settings.facingMode || '';
    // The video plays in the page (some browsers decode nothing for a detached one), unseen.
    const video = document.createElement('video');
    video.muted = true;
    video.autoplay = true;
    video.playsInline = true;
    video.setAttribute('playsinline', '');
    video.style.cssText = 'position:fixed;left:0;top:0;width:2px;height:2px;opacity:0;pointer-events:none';
    video.srcObject = stream;
    document.body.appendChild(video);
    cam.stream = stream;
    cam.video = video;
    cam.fresh = false;
    cam.lastTime = -1;
    cam.rvfc = 'requestVideoFrameCallback' in video;
    if (cam.rvfc) {
      const onFrame = () => {
        if (cam.video !== video) return;
        cam.fresh = true;
        video.requestVideoFrameCallback(onFrame);
      };
      video.requestVideoFrameCallback(onFrame);
    }
    video.play().catch(() => {});
  }).catch((e) => {
    if (cam.opening === opening) tirvoCameraFailed(e);
  });
  return true;
};

Module.tirvoCameraClose = () => {
  const cam = Module.tirvoCamera;
  cam.opening = 0;
  if (cam.stream) tirvoCameraStop(cam.stream);
  if (cam.video) {
    cam.video.srcObject = null;
    cam.video.remove();
  }
  cam.stream = null;
  cam.video = null;
  cam.fresh = false;
};

// The video's centred square, side x side, into out when it has a new frame and one is due.
Module.tirvoCameraFrame = (out, side) => {
  const cam = Module.tirvoCamera, video = cam.video;
  if (!video || video.readyState < 2 || !video.videoWidth || !video.videoHeight) return false;
  if (cam.rvfc ? !cam.fresh : video.currentTime === cam.lastTime) return false;
  const now = performance.now();
  if (now < cam.nextGrabMs) return false;
  // On the asked rate's beat; after a pause, half a beat on, so a late tick brings no burst.
  cam.nextGrabMs = Math.max(cam.nextGrabMs, now - cam.intervalMs / 2) + cam.intervalMs;
  cam.fresh = false;
  cam.lastTime = video.currentTime;
  const w = video.videoWidth, h = video.videoHeight, s = Math.min(w, h);
  HEAPU8.set(Module.tirvoReadPixels(cam, video, (w - s) / 2, (h - s) / 2, s, s, side, side), out);
  return true;
};

Module.tirvoCameraFacing = () => {
  const facing = Module.tirvoCamera.facing;
  return facing === 'environment' ? 0 : facing === 'user' ? 1 : 2;
};
