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

// [{ name, base64 }] of the captures saved so far.
Module['takeCaptures'] = function () {
  return FS.readdir('/captures').filter(function (name) { return name.endsWith('.bmp'); })
    .map(function (name) {
      var bytes = FS.readFile('/captures/' + name), text = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { name: name, base64: btoa(text) };
    });
};
