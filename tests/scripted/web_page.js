// The scripted program's part of its page (linked in front of its JavaScript):
// the scenario comes from the page's address (?script=play, ?script=list) as
// TYRDYSH_SCRIPT, and the captures go to a folder in memory, from which the
// browser test takes them (Module.takeCaptures). An end by exit() (the list,
// an unknown scenario) is told on the console ("exit N"), and nothing of
// the program runs after it, as on the desktop.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var script = new URLSearchParams(location.search).get('script');
  if (script !== null) ENV['TYRDYSH_SCRIPT'] = script;
  FS.mkdir('/captures');
  ENV['TYRDYSH_SCRIPT_OUT'] = '/captures';
});

Module['quit'] = function (status, toThrow) {
  ABORT = true;
  console.info('exit ' + status);
  throw toThrow;
};

// The captures saved so far, as PNG for people to look at (the browser decodes
// the program's BMP): a promise of [{ name, base64 }].
Module['takeCaptures'] = function () {
  return Promise.all(FS.readdir('/captures').filter(function (name) { return name.endsWith('.bmp'); })
    .map(function (name) {
      var bmp = new Blob([FS.readFile('/captures/' + name)], { type: 'image/bmp' });
      return createImageBitmap(bmp).then(function (picture) {
        var canvas = new OffscreenCanvas(picture.width, picture.height);
        canvas.getContext('2d').drawImage(picture, 0, 0);
        return canvas.convertToBlob({ type: 'image/png' });
      }).then(function (png) {
        return new Promise(function (done) {
          var reader = new FileReader();
          reader.onload = function () {
            done({ name: name.replace(/\.bmp$/, '.png'), base64: reader.result.split(',')[1] });
          };
          reader.readAsDataURL(png);
        });
      });
    }));
};
